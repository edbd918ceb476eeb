#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
const QByteArray restoreRequest = "restore\n";
constexpr int connectTimeoutMs = 1000;

// Only a copy of ours holds the lock, and only while it claims, so a wait this long means
// that copy was stopped in the middle; the claim goes on without the lock then.
constexpr std::chrono::milliseconds lockPatience{3000};

// Serialises the claims of copies started at the same moment, so that they cannot both
// find no socket and both become the first. The system drops the lock with its holder,
// so a copy that crashed leaves nothing that makes the next start wait.
class ClaimLock
{
public:
    explicit ClaimLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd < 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + lockPatience;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~ClaimLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ClaimLock(const ClaimLock &) = delete;
    ClaimLock &operator=(const ClaimLock &) = delete;

private:
    int m_fd;
};

QString passwordHome()
{
    const passwd *entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

bool allDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An X display name, [protocol/][host]:number[.screen], as host and number; none when it
// cannot be read that way. Read by hand: a regular expression would bring in its compiler
// at every start for this one line.
std::optional<QString> xServerKey(const QString &display)
{
    QStringView rest(display);
    QString protocol;
    // A protocol comes before a slash that comes before any colon.
    const auto separator = std::find_if(rest.begin(), rest.end(),
                                        [](QChar c) { return c == u'/' || c == u':'; });
    if (separator != rest.end() && *separator == u'/') {
        const qsizetype at = separator - rest.begin();
        protocol = rest.left(at).toString().toLower();
        rest = rest.mid(at + 1);
    }
    const qsizetype colon = rest.lastIndexOf(u':');
    if (colon < 0)
        return std::nullopt;
    QStringView number = rest.mid(colon + 1);
    if (const qsizetype dot = number.indexOf(u'.'); dot >= 0) {
        if (!allDigits(number.mid(dot + 1)))
            return std::nullopt;
        number = number.left(dot);
    }
    if (!allDigits(number))
        return std::nullopt;
    QString host = rest.left(colon).toString().toLower();
    // The local server's Unix socket goes by no host, by "unix", or by the "unix" protocol.
    // "localhost" is not among them: it is reached over TCP, where ssh forwards its X
    // connections, and is a server of its own. A host named with "tcp/" is that host.
    if (protocol == QLatin1String("unix") || host == QLatin1String("unix"))
        host.clear();
    else if (!protocol.isEmpty() && protocol != QLatin1String("tcp"))
        host = protocol + u'/' + host;
    bool ok = false;
    const qulonglong value = number.toULongLong(&ok); // ":074" is display 74
    if (!ok)
        return std::nullopt;
    return host + u':' + QString::number(value);
}
} // namespace

SessionEnvironment SessionEnvironment::current()
{
    return {qEnvironmentVariable("XDG_RUNTIME_DIR"), qEnvironmentVariable("XDG_CACHE_HOME"),
            qEnvironmentVariable("HOME"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY")};
}

SingleInstance::SingleInstance(const QString &program, const SessionEnvironment &session,
                               QObject *parent)
    : QObject(parent)
{
    if (const std::optional<QString> folder = PrivateFolder(session))
        m_path = *folder + u'/' + SocketName(program, session);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

QString SingleInstance::DisplayKey(const SessionEnvironment &session)
{
    if (!session.waylandDisplay.isEmpty()) {
        // Where the Wayland library looks for the compositor: the name as a path when it is
        // one, otherwise in the runtime folder.
        QString socket = session.waylandDisplay;
        if (!QDir::isAbsolutePath(socket) && !session.runtimeDir.isEmpty())
            socket = session.runtimeDir + u'/' + socket;
        return QStringLiteral("wayland:") + QDir::cleanPath(socket);
    }
    if (session.display.isEmpty())
        return QStringLiteral("console");
    // A name that does not read as host and number is taken as it stands.
    return QStringLiteral("x11:") + xServerKey(session.display).value_or(session.display);
}

QString SingleInstance::SocketName(const QString &program, const SessionEnvironment &session)
{
    // A digest keeps the name short whatever the display is called: a socket's whole path
    // must fit in 107 bytes.
    const QByteArray digest =
        QCryptographicHash::hash(DisplayKey(session).toUtf8(), QCryptographicHash::Sha256);
    return program + u'-' + QString::fromLatin1(digest.toHex().left(16));
}

bool SingleInstance::IsPrivateFolder(const QString &path)
{
    struct stat status {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & 07777) == 0700;
}

std::optional<QString> SingleInstance::PrivateFolder(const SessionEnvironment &session)
{
    if (QDir::isAbsolutePath(session.runtimeDir) && IsPrivateFolder(session.runtimeDir))
        return QDir::cleanPath(session.runtimeDir);

    // A relative cache or home folder means nothing, as the XDG rules have it.
    QString cache = session.cacheHome;
    if (!QDir::isAbsolutePath(cache)) {
        QString home = session.home;
        if (!QDir::isAbsolutePath(home))
            home = passwordHome();
        if (!QDir::isAbsolutePath(home))
            return std::nullopt;
        cache = home + QStringLiteral("/.cache");
    }
    const QString parent = QDir::cleanPath(cache + QStringLiteral("/Meridane"));
    const QString folder = parent + QStringLiteral("/run");
    QDir().mkpath(parent);
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0)
        ::chmod(path.constData(), 0700); // whatever the umask took away
    // A folder that was there already is used only as it would have been made: one that
    // someone could enter may hold what they left there.
    if (!IsPrivateFolder(folder))
        return std::nullopt;
    return folder;
}

std::optional<ucred> SingleInstance::PeerCredentials(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (socketDescriptor < 0 ||
        ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
        length != sizeof peer)
        return std::nullopt;
    return peer;
}

bool SingleInstance::SameUser(const ucred &peer)
{
    return peer.uid == geteuid();
}

SingleInstance::Role SingleInstance::claim()
{
    if (m_path.isEmpty()) {
        qWarning("No private folder to meet other copies of the program in; starting without "
                 "looking for one");
        return Role::First;
    }
    const ClaimLock lock(m_path + QStringLiteral(".lock"));

    if (askRunningCopyToRestore())
        return Role::Other;

    // Nobody of ours answered: whatever socket file is there was left behind by a copy that
    // ended, or is served by someone who is not us.
    QLocalServer::removeServer(m_path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_path))
        qWarning("Cannot listen for other copies of the program on %s: %s", qPrintable(m_path),
                 qPrintable(m_server.errorString()));
    return Role::First;
}

bool SingleInstance::askRunningCopyToRestore()
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    const std::optional<ucred> server = PeerCredentials(socket.socketDescriptor());
    if (!server || !SameUser(*server)) {
        socket.abort();
        return false;
    }
    socket.write(restoreRequest);
    socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *client = m_server.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        const std::optional<ucred> peer = PeerCredentials(client->socketDescriptor());
        if (!peer || !SameUser(*peer)) {
            client->abort(); // only a copy of our own user may ask anything
            client->deleteLater();
            continue;
        }
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (client->readAll().contains(restoreRequest.trimmed()))
                emit restoreRequested();
        });
    }
}
