#include <QApplication>

#include "Application.h"
#include "Fonts.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    try {
        Application.Title = QStringLiteral("Tronvale");
        QApplication::setApplicationName(Application.Title);
        InstallFontSubstitutes();
        Form1 = new TForm1;
        Form1->show();
        app.exec();
    } catch (const Exception &e) {
        Application.ShowException(e.Message());
    }
    return 0;
}
