#include "Ver.h"

#include "Application.h"
#include "Controls.h"
#include "Fonts.h"

TAboutBox *AboutBox = nullptr;

// The icons are compiled into this static library, where nothing else would pull them in.
// (Resource initialisation cannot live in a namespace.)
static void LoadIcons()
{
    Q_INIT_RESOURCE(windows);
}

TAboutBox::TAboutBox(QWidget *parent) : TModalForm(parent)
{
    LoadIcons();
    setFont(FormFont());
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(298, 163);
    for (QLabel *label : {ProductName, Version, Copyright})
        label->adjustSize();
    FitLabelHeights(this);
    OKButton->setFocus();

    OnClick(OKButton, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick()
{
    close();
}

QIcon TronvaleIcon()
{
    LoadIcons();
    QIcon icon;
    for (const char *size : {"16", "32", "48", "128", "256"})
        icon.addFile(QStringLiteral(":/icons/Tronvale%1.png").arg(QLatin1String(size)));
    return icon;
}
