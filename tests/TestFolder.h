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
    void CopyPicture(const QString &name) const;

private:
    QTemporaryDir Dir;
    QString Previous;
};

