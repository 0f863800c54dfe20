#include <QApplication>
#include <QDir>

#include "Application.h"
#include "SingleInstance.h"
#include "StartUp.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    try {
        SetUpApplication();
        // One game per folder: a second copy here brings the first to the front and ends, so
        // two games never write one record.
        const SingleInstance instance(QDir::currentPath(), [] { BringToFront(Form1); });
        if (instance.AnotherCopyRaised())
            return 0;
        CreateForms();
        Form1->show();
        app.exec();
    } catch (const Exception &e) {
        Application.ShowException(e.Message());
    }
    return 0;
}
