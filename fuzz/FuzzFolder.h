#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

// A folder of the fuzzer's own, in memory where the machine lets this user write in /dev/shm
// (a write there syncs at no cost), otherwise in /tmp, for the input to be read as the game
// reads its file.
inline QString FuzzFolder(const char *name)
{
    static const QString folder = [name] {
        std::string path;
        for (const char *base : {"/dev/shm", "/tmp"}) {
            path = std::string(base) + "/" + name + "-" + std::to_string(getpid()) + "-XXXXXX";
            if (mkdtemp(path.data()))
                break;
            path.clear();
        }
        if (path.empty())
            std::abort();
        static QString made = QString::fromStdString(path);
        std::atexit([] { QDir(made).removeRecursively(); });
        return made;
    }();
    return folder;
}

// The input as the file `name` in that folder, replacing what the last input left.
inline QString PutInput(const char *fuzzer, const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzFolder(fuzzer) + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}
