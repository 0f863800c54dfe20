#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh working folder holding a copy of the card pictures; the process works in it
// while the object lives, so no test ever writes into the source tree.
class TableFolder {
public:
    explicit TableFolder(bool withPictures = true);
    ~TableFolder();

    QString Path(const QString &name) const { return Dir.filePath(name); }
    void Remove(const QString &name) const;
    void Write(const QString &name, const QByteArray &bytes) const;
    QByteArray Read(const QString &name) const;
    static QByteArray ReadFile(const QString &path);
    void CopyPicture(const QString &name) const;

private:
    QTemporaryDir Dir;
    QString Previous;
};

// A small disk of its own: a tmpfs of `size` ("64k", "4m") mounted on a fresh folder (root
// and mount(2) needed: where it cannot be had, Unavailable says why), unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(const char *size);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    QString Path(const QString &name) const { return Dir.filePath(name); }
    QString Folder() const { return Dir.path(); }
    // Filled to its last byte by a file "filler"; emptied again by removing it.
    void Fill() const;
    void Empty() const;

    QString Unavailable;

private:
    QTemporaryDir Dir;
    bool Mounted = false;
};

