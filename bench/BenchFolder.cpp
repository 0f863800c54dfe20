#include "BenchFolder.h"

#include <QDir>
#include <QFile>

#include "Game.h"
#include "Image.h"

const char SavedRecord[] = "43\r\n3\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n";

BenchFolder::BenchFolder() : Previous(QDir::currentPath())
{
    if (!Dir.isValid())
        return;
    for (const QString &picture : PictureFileNames())
        for (const QString &name : {picture, TwinFileName(picture)})
            if (!QFile::copy(QStringLiteral(PICTURES_DIR "/") + name, Path(name)))
                return;
    QFile save(Path(QStringLiteral("Poker.sav")));
    if (!save.open(QIODevice::WriteOnly) || save.write(SavedRecord) != qint64(sizeof SavedRecord - 1))
        return;
    save.close();
    Ready = QDir::setCurrent(Dir.path());
}

bool BenchFolder::ReadyFor(benchmark::State &state) const
{
    if (!Ready)
        state.SkipWithError("no working folder with the pictures");
    return Ready;
}

BenchFolder::~BenchFolder()
{
    QDir::setCurrent(Previous);
}

