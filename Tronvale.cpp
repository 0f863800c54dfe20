#include <QApplication>

#include "Application.h"
#include "StartUp.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    try {
        SetUpApplication();
        CreateForms();
        Form1->show();
        app.exec();
    } catch (const Exception &e) {
        Application.ShowException(e.Message());
    }
    return 0;
}
