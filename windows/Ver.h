#pragma once

#include <QIcon>
#include <QWidget>

#include "ModalForm.h"
#include "ui_Ver.h"

// The About box: the product's name and version beside its icon.
class TAboutBox : public TModalForm, public Ui::TAboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void OKButtonClick();
};

extern TAboutBox *AboutBox;

// The program's icon at every size it is drawn in, for title bars and the task bar.
QIcon TronvaleIcon();
