#include "KeptFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kept {

namespace {

constexpr mode_t AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : Value(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int Get() const { return Value; }
    int Close()
    {
        const int closed = Value >= 0 ? ::close(Value) : 0;
        Value = -1;
        return closed;
    }

private:
    int Value;
};

QByteArray Folder(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray Canonical(const QByteArray &path)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray canonical(resolved);
    std::free(resolved);
    return canonical;
}

Trouble WriteTrouble(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Trouble::NoSpace;
    case EROFS:
    case EACCES:
    case EPERM:
        return Trouble::ReadOnly;
    default:
        return Trouble::Failed;
    }
}

// What a write goes to: the file itself, or for the record a plain file beside it that its
// link leads to. None where there is no such place; `existing` tells whether a file is there.
struct Target {
    Trouble trouble = Trouble::None;
    QByteArray path;
    bool existing = false;
    struct stat st {};
};

Target WriteTarget(const QString &fileName, Links links)
{
    Target target;
    target.path = QFile::encodeName(fileName);
    if (target.path.isEmpty()) {
        target.trouble = Trouble::Failed;
        return target;
    }
    if (::lstat(target.path.constData(), &target.st) == 0) {
        target.existing = true;
        if (S_ISLNK(target.st.st_mode)) {
            if (links != Links::RecordLinks) {
                target.trouble = Trouble::NotPlain;
                return target;
            }
            // Followed only to a plain file in the same folder: a dangling link, or one to
            // another folder, would have the write create or replace a file elsewhere.
            const QByteArray resolved = Canonical(target.path);
            const QByteArray folder = Canonical(Folder(target.path));
            if (resolved.isEmpty() || folder.isEmpty() || Folder(resolved) != folder
                || ::lstat(resolved.constData(), &target.st) != 0) {
                target.trouble = Trouble::NotPlain;
                return target;
            }
            target.path = resolved;
        }
        if (!S_ISREG(target.st.st_mode)) {
            target.trouble = Trouble::NotPlain;
            return target;
        }
        if (!(target.st.st_mode & AnyWrite)) {
            target.trouble = Trouble::ReadOnly;
            return target;
        }
    } else if (errno != ENOENT) {
        target.trouble = errno == EACCES ? Trouble::ReadOnly : Trouble::Failed;
        return target;
    }
    struct stat folder {};
    if (::stat(Folder(target.path).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        target.trouble = Trouble::Failed;
        return target;
    }
    if (!(folder.st_mode & AnyWrite))
        target.trouble = Trouble::ReadOnly;
    return target;
}

bool WriteAll(int fd, QByteArrayView bytes)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// A new file beside `path`, named after it, that nothing else has: created, never opened.
int CreateTemporary(const QByteArray &path, QByteArray &name)
{
    static std::mt19937 pick(std::random_device{}());
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + '.';
        for (int i = 0; i < 6; ++i)
            name += Letters[pick() % (sizeof Letters - 1)];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

ReadResult Read(const QString &fileName, qsizetype most, Links links)
{
    ReadResult result;
    const QByteArray path = QFile::encodeName(fileName);
    struct stat st {};
    if (path.isEmpty() || ::lstat(path.constData(), &st) != 0) {
        result.exists = !path.isEmpty() && errno != ENOENT && errno != ENOTDIR;
        result.trouble = result.exists ? Trouble::Unreadable : Trouble::None;
        return result;
    }
    result.exists = true;
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (S_ISLNK(st.st_mode) && links == Links::RecordLinks) {
        // What the link leads to decides; a dangling link is no file to read.
        if (::stat(path.constData(), &st) != 0) {
            result.trouble = Trouble::NotPlain;
            return result;
        }
    } else {
        flags |= O_NOFOLLOW;
    }
    // Checked before opening, so that no device is ever opened, and again on the descriptor,
    // so that nothing put in its place in between is read.
    if (!S_ISREG(st.st_mode)) {
        result.trouble = Trouble::NotPlain;
        return result;
    }
    if (st.st_size > most) {
        result.trouble = Trouble::TooLarge;
        return result;
    }
    const Fd fd(::open(path.constData(), flags));
    struct stat opened {};
    if (fd.Get() < 0) {
        result.trouble = errno == ELOOP ? Trouble::NotPlain : Trouble::Unreadable;
        return result;
    }
    if (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino
        || opened.st_dev != st.st_dev) {
        result.trouble = Trouble::NotPlain;
        return result;
    }
    // Read to the end, but never past the bound, whatever the size said: a file can grow.
    QByteArray bytes;
    bytes.reserve(qsizetype(opened.st_size) + 1);
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.trouble = Trouble::Unreadable;
            return result;
        }
        if (n == 0)
            break;
        if (bytes.size() + n > most) {
            result.trouble = Trouble::TooLarge;
            return result;
        }
        bytes.append(buffer, n);
    }
    result.bytes = std::move(bytes);
    return result;
}

Trouble Writable(const QString &fileName, Links links)
{
    return WriteTarget(fileName, links).trouble;
}

Trouble Write(const QString &fileName, QByteArrayView bytes, Links links)
{
    const Target target = WriteTarget(fileName, links);
    if (target.trouble != Trouble::None)
        return target.trouble;
    QByteArray temporary;
    Fd fd(CreateTemporary(target.path, temporary));
    if (fd.Get() < 0)
        return WriteTrouble(errno);
    const auto failed = [&](int error) {
        fd.Close();
        ::unlink(temporary.constData());
        return WriteTrouble(error);
    };
    if (target.existing) {
        // The new file keeps the old one's permissions, and its owner where root writes it.
        if (::geteuid() == 0 && ::fchown(fd.Get(), target.st.st_uid, target.st.st_gid) != 0) {
            // Root may be denied this on some file systems; the bytes matter more.
        }
        if (::fchmod(fd.Get(), target.st.st_mode & 07777) != 0)
            return failed(errno);
    }
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0)
        return failed(errno);
    if (fd.Close() != 0 || ::rename(temporary.constData(), target.path.constData()) != 0)
        return failed(errno);
    // The rename itself reaches the disk with the folder.
    const Fd folder(::open(Folder(target.path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
    return Trouble::None;
}

std::optional<QString> MoveAside(const QString &fileName, const QString &suffix)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat st {};
    if (path.isEmpty() || ::lstat(path.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return std::nullopt;
    for (int n = 1; n <= 100; ++n) {
        const QString aside = fileName + suffix + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QByteArray asidePath = QFile::encodeName(aside);
        // Never over anything: a name taken, even by a dangling link, is passed by.
        if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, asidePath.constData(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return std::nullopt;
        // A file system without that kind of rename: a second name, then the first removed;
        // link() fails on a name already taken just the same.
        if (::link(path.constData(), asidePath.constData()) == 0) {
            ::unlink(path.constData());
            return aside;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

QString TroubleWords(Trouble trouble)
{
    switch (trouble) {
    case Trouble::None:
        return {};
    case Trouble::NotPlain:
        return QCoreApplication::translate("KeptFile", "not a plain file");
    case Trouble::TooLarge:
        return QCoreApplication::translate("KeptFile", "too large to be one of the game's");
    case Trouble::Unreadable:
        return QCoreApplication::translate("KeptFile", "it cannot be read");
    case Trouble::ReadOnly:
        return QCoreApplication::translate("KeptFile", "read-only");
    case Trouble::NoSpace:
        return QCoreApplication::translate("KeptFile", "no space left on the disk");
    case Trouble::Failed:
        break;
    }
    return QCoreApplication::translate("KeptFile", "the disk refused it");
}

} // namespace kept
