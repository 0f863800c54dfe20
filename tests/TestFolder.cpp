/*
 * Gives a test its own temporary working folder for as long as the object lives, with the card
 * pictures copied in on request. Failed fixture steps throw, while a file that cannot be opened
 * reads as empty.
 */
#include "TestFolder.h"

#include <QFile>

#include <stdexcept>

#include "Game.h"

TableFolder::TableFolder(bool withPictures) : Previous(QDir::currentPath())
{
    if (!Dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (withPictures)
        for (const QString &name : PictureFileNames())
            CopyPicture(name);
    QDir::setCurrent(Dir.path());
}

TableFolder::~TableFolder()
{
    // The old folder comes back before the members are destroyed, because some platforms cannot
    // delete the current directory.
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
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TableFolder::CopyPicture(const QString &name) const
{
    // QFile::copy never overwrites, so an existing picture must go first.
    QFile::remove(Path(name));
    if (!QFile::copy(QStringLiteral(PICTURES_DIR "/") + name, Path(name)))
        throw std::runtime_error("cannot copy picture " + name.toStdString());
    QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
}

