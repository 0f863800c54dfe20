// screenshot OUT.png [X Y WIDTH HEIGHT]: saves what the X server shows, or the part given in
// its pixels, as a PNG. scripts/advisor-shot.sh takes the README's picture of the game with it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // The screen's own pixels, whatever scale the game was started with.
    qputenv("QT_SCALE_FACTOR", "1");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: screenshot OUT.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap shot = argc == 6 ? screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                                        std::atoi(argv[5]))
                                   : screen->grabWindow(0);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "screenshot: could not grab the screen into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
