#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// The least a Qt desktop program with the table's window can be: an empty main window of the
// same client size with the same menu bar. bench/memory.sh sets the game's peak memory beside
// this one's.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    QMenu *game = window.menuBar()->addMenu(QStringLiteral("Game"));
    game->addAction(QStringLiteral("成績(&t)"));
    game->addSeparator();
    game->addAction(QStringLiteral("Exit(&x)"), &window, &QWidget::close);
    window.menuBar()->addAction(QStringLiteral("About(&a)"));
    auto *client = new QWidget(&window);
    client->setFixedSize(632, 434);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
