#include "BenchFolder.h"

#include <QDir>
#include <QFile>

const char SavedRecord[] = "43\r\n3\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n";

BenchFolder::BenchFolder() : Previous(QDir::currentPath())
{
    if (!Dir.isValid())
        return;
    for (const QString &name : PictureNames())
        if (!QFile::copy(QStringLiteral(PICTURES_DIR "/") + name, Path(name)))
            return;
    QFile save(Path(QStringLiteral("Poker.sav")));
    if (!save.open(QIODevice::WriteOnly) || save.write(SavedRecord) != qint64(sizeof SavedRecord - 1))
        return;
    save.close();
    Ready = QDir::setCurrent(Dir.path());
}

BenchFolder::~BenchFolder()
{
    QDir::setCurrent(Previous);
}

QStringList PictureNames()
{
    QStringList names{QStringLiteral("Cover.jpg")};
    for (const char *suit : {"S", "H", "C", "D"})
        for (const char *number : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            names << QStringLiteral("%1%2.jpg").arg(QLatin1String(suit), QLatin1String(number));
    return names;
}
