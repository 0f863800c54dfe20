#pragma once

#include <QWidget>

#include "SessionPlot.h"
#include "Trainer.h"
#include "ui_SessionPage.h"

// The Advisor's page of the session: the plot and one line of words with its exact figures.
class TSessionPage : public QWidget, public Ui::TSessionPage {
    Q_OBJECT

public:
    explicit TSessionPage(QWidget *parent = nullptr);

    void ShowCourse(const trainer::Session &session);
};
