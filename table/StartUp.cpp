#include "StartUp.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "Application.h"
#include "Fonts.h"
#include "Trainer.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Ver.h"

void SetUpApplication()
{
    Application.Title = QStringLiteral("Tronvale");
    QApplication::setApplicationName(Application.Title);
    InstallFontSubstitutes();
    QApplication::setWindowIcon(TronvaleIcon());
}

void CreateForms()
{
    Form1 = new TForm1;
    // Children of the main window so they stack over it; they centre themselves on the screen.
    Form2 = new TForm2(
        [] {
            Form1->ClearRecord();
            Form1->ShowCards(true);
        },
        Form1);
    AboutBox = new TAboutBox(Form1);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        Form1->adjustSize();
        Form1->move(screen->availableGeometry().center() - Form1->rect().center());
    }
}

void ReopenAdvisor()
{
    if (trainer::ReadWindowState(trainer::SettingsFileName).open)
        QTimer::singleShot(0, Form1, [] { Form1->G_ADVISORClick(); });
}
