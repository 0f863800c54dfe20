#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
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

// A socket that some other user put in the temporary folder is no copy of ours.
bool SameUser(const QLocalSocket &socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

enum class Heard { Answer, Closed, Nothing };

Heard WaitForAnswer(QLocalSocket &socket)
{
    QByteArray got;
    const QDeadlineTimer deadline(AnswerMs);
    while (got.size() < Answer.size() && socket.state() == QLocalSocket::ConnectedState &&
           socket.waitForReadyRead(int(deadline.remainingTime())))
        got += socket.readAll();
    got += socket.readAll();
    if (got.startsWith(Answer))
        return Heard::Answer;
    return got.isEmpty() && socket.state() == QLocalSocket::UnconnectedState ? Heard::Closed : Heard::Nothing;
}

} // namespace

QString SingleInstance::NotAnsweringText()
{
    return QStringLiteral("別の %1 がこのフォルダで動いていますが、応答がありません").arg(QCoreApplication::applicationName());
}

SingleInstance::SingleInstance(const QString &folder, std::function<void()> toFront) : Path(SocketPath(folder))
{
    for (int attempt = 0; attempt < Tries; ++attempt) {
        ClaimLock lock(Path);
        if (!lock.Take(AnswerMs))
            throw Exception(NotAnsweringText());

        QLocalSocket socket;
        socket.connectToServer(Path);
        if (socket.waitForConnected(AnswerMs)) {
            lock.Release();
            if (!SameUser(socket))
                throw Exception(NotAnsweringText());
            switch (WaitForAnswer(socket)) {
            case Heard::Answer:
                Raised = true;
                return;
            case Heard::Closed:
                continue;
            case Heard::Nothing:
                throw Exception(NotAnsweringText());
            }
        }
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
            break;
        case QLocalSocket::ConnectionRefusedError:
            // A socket that nobody listens on: its copy was killed before it could remove it.
            QLocalServer::removeServer(Path);
            break;
        default:
            throw Exception(NotAnsweringText());
        }

        auto server = std::make_unique<QLocalServer>();
        if (!server->listen(Path)) {
            // With the lock held nobody else can have taken it; without one, try again.
            if (server->serverError() == QAbstractSocket::AddressInUseError)
                continue;
            return;
        }
        QLocalServer *const listening = server.get();
        QObject::connect(listening, &QLocalServer::newConnection, listening, [listening, toFront] {
            while (QLocalSocket *peer = listening->nextPendingConnection()) {
                QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                QObject::connect(peer, &QLocalSocket::errorOccurred, peer, &QObject::deleteLater);
                toFront();
                peer->write(Answer);
                peer->disconnectFromServer();
            }
        });
        Server = std::move(server);
        return;
    }
    throw Exception(NotAnsweringText());
}

SingleInstance::~SingleInstance()
{
    if (!Server)
        return;
    ClaimLock lock(Path);
    lock.Take(AnswerMs);
    Server->close();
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
