/*
 * Gives tests throwaway folders to work in. A table folder moves the process into a temporary
 * directory and back out again, while a small disk mounts a tmpfs that can be filled to make
 * writes fail. Setup errors throw, except a failed mount, which is left as text in Unavailable.
 */
#include "TestFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/mount.h>
#include <unistd.h>

#include "Game.h"

TableFolder::TableFolder(bool withPictures) : Previous(QDir::currentPath())
{
    if (!Dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (withPictures)
        for (const QString &name : PictureFileNames())
            CopyPicture(name);
    // Last on purpose: if a copy above throws, the destructor never runs, and the working
    // directory is still unchanged.
    QDir::setCurrent(Dir.path());
}

TableFolder::~TableFolder()
{
    // Runs before the member Dir is destroyed, so the process has left the folder when it is
    // deleted.
    QDir::setCurrent(Previous);
}

void TableFolder::Remove(const QString &name) const
{
    QFile::remove(Path(name));
}

void TableFolder::Write(const QString &name, const QByteArray &bytes) const
{
    QFile file(Path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture file");
}

QByteArray TableFolder::Read(const QString &name) const
{
    return ReadFile(Path(name));
}

QByteArray TableFolder::ReadFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TableFolder::CopyPicture(const QString &name) const
{
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(Path(name));
    if (!QFile::copy(QStringLiteral(PICTURES_DIR "/") + name, Path(name)))
        throw std::runtime_error("cannot copy picture " + name.toStdString());
    // The copy inherits the source's permissions, so a read-only picture would otherwise stay
    // unwritable.
    QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
}


SmallDisk::SmallDisk(const char *size)
{
    if (geteuid() != 0)
        Unavailable = QStringLiteral("mounting a tmpfs needs root");
    else if (mount("tmpfs", QFile::encodeName(Dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                   (QByteArray("size=") + size).constData())
             != 0)
        Unavailable = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
    else
        Mounted = true;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH succeeds even while files there are open.
    if (Mounted)
        umount2(QFile::encodeName(Dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::Fill() const
{
    QFile filler(Path(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw std::runtime_error("cannot make the filler");
    const QByteArray block(512, 'f');
    // Unbuffered, so a full disk shows at once as a failed write; 64k takes 128 blocks.
    while (filler.write(block) > 0) {
    }
}

void SmallDisk::Empty() const
{
    QFile::remove(Path(QStringLiteral("filler")));
}
