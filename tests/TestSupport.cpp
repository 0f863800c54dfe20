#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "Unit1.h"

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
    QFile::remove(Path(name));
    if (!QFile::copy(QStringLiteral(PICTURES_DIR "/") + name, Path(name)))
        throw std::runtime_error("cannot copy picture " + name.toStdString());
    QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
}


void MeetModal(std::function<void(QWidget *)> read, int delayMs)
{
    QTimer::singleShot(delayMs, qApp, [read = std::move(read)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window to meet";
            return;
        }
        read(modal);
        modal->close();
    });
}

ErrorBoxSeen WatchErrorBoxes(const std::function<void()> &action)
{
    ErrorBoxSeen seen;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++seen.count;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.stopIcon = box->icon() == QMessageBox::Critical;
        seen.buttons = int(box->buttons().size());
        box->close();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}
