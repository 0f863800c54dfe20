#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "Exception.h"

namespace {

// Long enough for a first copy that is still creating its windows (its event loop not yet
// running) to answer; short enough that a copy that hangs is reported soon.
constexpr int AnswerMs = 5000;
const QByteArray Answer = QByteArrayLiteral("raised\n");
// A first copy that is just closing drops the connection unanswered; the next try finds its
// socket gone and claims the folder.
constexpr int Tries = 3;
// What fits in a Unix socket address, with room to spare.
constexpr qsizetype LongestPath = 100;

// In the user's own runtime folder (mode 0700) where the session has one: no other user can
// put a socket there. Otherwise in the temporary folder, the user's id in the name.
QString SocketPath(const QString &folder)
{
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(folder).absoluteFilePath();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha1).toHex());
    const QString app = QCoreApplication::applicationName().toLower();
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString path = runtime + QStringLiteral("/%1-%2").arg(app, hash);
        if (QFile::encodeName(path).size() <= LongestPath)
            return path;
    }
    return QDir::tempPath() + QStringLiteral("/%1-%2-%3").arg(app).arg(geteuid()).arg(hash);
}

// Taking the folder (finding no answer, removing a dead copy's socket, listening) and giving it
// up are done under this lock, so two copies started at once cannot both remove and listen,
// and a closing copy cannot remove the socket of the one that follows. The kernel drops the
// lock with its process, so a killed copy never leaves it held.
class ClaimLock {
public:
    explicit ClaimLock(const QString &socketPath)
        : Fd(::open(QFile::encodeName(socketPath + QStringLiteral(".lock")).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
    }
    ~ClaimLock() { Release(); }

    // Waits at most `ms`. Without a lock file (a folder we cannot write) there is nothing to
    // wait for and the claim goes on unguarded.
    bool Take(int ms)
    {
        if (Fd < 0)
            return true;
        const QDeadlineTimer deadline(ms);
        for (;;) {
            if (::flock(Fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return true; // a file system without locks: unguarded, as above
            if (deadline.hasExpired())
                return false;
            QThread::msleep(10);
        }
    }
    void Release()
    {
        if (Fd >= 0)
            ::close(Fd);
        Fd = -1;
    }

private:
    int Fd;
};

// The lock that keeps the folder for one copy, whichever way the folder is reached: a file in the
// folder itself, locked for the copy's life and dropped by the kernel when it ends. It holds
// the path of the holder's socket, so that a copy started with another runtime folder, or
// through a bind mount of this one, can still raise the holder.
class FolderLock {
public:
    explicit FolderLock(const QString &folder)
    {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(SingleInstance::LockFileName));
        // Nothing is made in a folder without a write permission bit, for root too, as for
        // every file the game keeps; one already there still locks.
        struct stat dir {};
        const bool writable = ::stat(QFile::encodeName(folder).constData(), &dir) == 0
                              && (dir.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
        // Readable by all: a second user reaching the folder meets the lock too.
        Fd = ::open(path.constData(), O_RDWR | (writable ? O_CREAT : 0) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                    0644);
        if (Fd < 0 && (errno == EACCES || errno == EROFS || errno == ENOENT))
            Fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat st {};
        if (Fd >= 0 && (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(Fd);
            Fd = -1;
        }
    }
    ~FolderLock()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    // The descriptor, for the caller to keep open (and the lock held) for as long as it runs.
    int Release() { return std::exchange(Fd, -1); }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Whether this copy holds the folder now. Without a lock file (a folder that cannot be
    // written and has none, a link in its place) or on a file system without locks, nobody
    // can hold it: the copy runs guarded by its socket alone, as before.
    bool Take()
    {
        if (Fd < 0 || Held)
            return true;
        if (::flock(Fd, LOCK_EX | LOCK_NB) == 0)
            return Held = true;
        return errno != EWOULDBLOCK;
    }
    // The holder's socket, as it announced it.
    QByteArray Holder() const
    {
        char buffer[LongestPath + 1];
        const ssize_t n = Fd >= 0 ? ::pread(Fd, buffer, sizeof buffer, 0) : -1;
        return n > 0 && n <= LongestPath ? QByteArray(buffer, n) : QByteArray();
    }

private:
    int Fd = -1;
    bool Held = false;
};

// A Unix stream socket, closed with its owner.
class Socket {
public:
    explicit Socket(int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) : Fd(fd) {}
    ~Socket()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    int Fd;
};

// The socket's address; false when the path does not fit in one. A shortened path could be
// another folder's, so such a copy runs unguarded instead.
bool Address(const QString &path, sockaddr_un &address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

// A socket that some other user put in the temporary folder is no copy of ours.
bool SameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

enum class Heard { Answer, Closed, Nothing };

Heard WaitForAnswer(int fd)
{
    QByteArray got;
    const QDeadlineTimer deadline(AnswerMs);
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return got.startsWith(Answer) ? Heard::Answer : got.isEmpty() ? Heard::Closed : Heard::Nothing;
        got.append(buffer, n);
        if (got.size() >= Answer.size())
            break;
    }
    return got.startsWith(Answer) ? Heard::Answer : Heard::Nothing;
}

// Asks the copy listening at `path` to come to the front.
Heard AskToFront(const QByteArray &path)
{
    sockaddr_un address;
    if (path.isEmpty() || !Address(QFile::decodeName(path), address))
        return Heard::Closed;
    const Socket socket;
    if (socket.Fd < 0)
        return Heard::Closed;
    int connected;
    do
        connected = ::connect(socket.Fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (connected < 0 && errno == EINTR);
    if (connected != 0)
        return Heard::Closed; // gone, or not yet listening
    if (!SameUser(socket.Fd))
        return Heard::Nothing;
    return WaitForAnswer(socket.Fd);
}

void Announce(int fd, const QString &socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    if (fd >= 0 && ::ftruncate(fd, 0) == 0)
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, path.constData(), std::size_t(path.size()), 0);
}

} // namespace

const QString SingleInstance::LockFileName = QStringLiteral("Tronvale.lock");

QString SingleInstance::NotAnsweringText()
{
    return QStringLiteral("別の %1 がこのフォルダで動いていますが、応答がありません").arg(QCoreApplication::applicationName());
}

SingleInstance::SingleInstance(const QString &folder, std::function<void()> toFront) : Path(SocketPath(folder))
{
    // The folder first: a copy holding it, however it reached the folder, is raised through the
    // socket it announced; one that is just ending lets go within the wait.
    {
        FolderLock folderLock(folder);
        const QDeadlineTimer deadline(AnswerMs);
        while (!folderLock.Take()) {
            switch (AskToFront(folderLock.Holder())) {
            case Heard::Answer:
                Raised = true;
                return;
            case Heard::Nothing:
                throw Exception(NotAnsweringText());
            case Heard::Closed:
                break;
            }
            if (deadline.hasExpired())
                throw Exception(NotAnsweringText());
            QThread::msleep(50);
        }
        LockFd = folderLock.Release();
    }

    sockaddr_un address;
    if (!Address(Path, address))
        return;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        ClaimLock lock(Path);
        if (!lock.Take(AnswerMs))
            throw Exception(NotAnsweringText());

        {
            const Socket socket;
            if (socket.Fd < 0)
                return; // no socket at all: this copy runs unguarded
            int connected;
            do
                connected = ::connect(socket.Fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
            while (connected < 0 && errno == EINTR);
            if (connected == 0) {
                lock.Release();
                if (!SameUser(socket.Fd))
                    throw Exception(NotAnsweringText());
                switch (WaitForAnswer(socket.Fd)) {
                case Heard::Answer:
                    Raised = true;
                    return;
                case Heard::Closed:
                    continue;
                case Heard::Nothing:
                    throw Exception(NotAnsweringText());
                }
            }
            switch (errno) {
            case ENOENT:
                break;
            case ECONNREFUSED:
                // A socket that nobody listens on: its copy was killed before it could remove it.
                ::unlink(address.sun_path);
                break;
            default:
                throw Exception(NotAnsweringText());
            }
        }

        Socket server;
        if (server.Fd < 0)
            return;
        if (::bind(server.Fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            // With the lock held nobody else can have taken it; without one, try again.
            if (errno == EADDRINUSE)
                continue;
            return;
        }
        if (::listen(server.Fd, 8) != 0) {
            ::unlink(address.sun_path);
            return;
        }
        const int listening = server.Fd;
        Notifier = std::make_unique<QSocketNotifier>(listening, QSocketNotifier::Read);
        QObject::connect(Notifier.get(), &QSocketNotifier::activated, Notifier.get(), [listening, toFront] {
            const Socket peer(::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (peer.Fd < 0)
                return;
            toFront();
            // The answer is a few bytes into an empty socket: it cannot block.
            [[maybe_unused]] const ssize_t written = ::send(peer.Fd, Answer.constData(), std::size_t(Answer.size()), MSG_NOSIGNAL);
        });
        ServerFd = std::exchange(server.Fd, -1);
        Announce(LockFd, Path);
        return;
    }
    throw Exception(NotAnsweringText());
}

SingleInstance::~SingleInstance()
{
    if (ServerFd >= 0) {
        ClaimLock lock(Path);
        lock.Take(AnswerMs);
        Notifier.reset();
        ::unlink(QFile::encodeName(Path).constData());
        ::close(ServerFd);
    }
    // Last: the folder is free once this copy no longer answers for it.
    if (LockFd >= 0)
        ::close(LockFd);
}

void BringToFront(QWidget *window)
{
    if (window && window->isVisible()) {
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
