#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
const QByteArray restoreRequest = "restore\n";
constexpr int connectTimeoutMs = 1000;
constexpr int listenBacklog = 16;

// A copy of ours says eight bytes on a connection. One that goes on far past that is no copy
// of ours, and is hung up on rather than read for as long as it cares to write.
constexpr qsizetype connectionReadLimit = 4096;
// Connections taken from the listener at one wake, so that a flood of them cannot hold up
// the windows; the rest wait for the next turn of the event loop.
constexpr int acceptsPerWake = 16;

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
        : m_file(::open(QFile::encodeName(path).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (!m_file.valid())
            return;
        const auto deadline = std::chrono::steady_clock::now() + lockPatience;
        while (::flock(m_file.get(), LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    Descriptor m_file; // the lock goes with its close
};

// The address of the socket file at `path`; none when the path does not fit in one.
std::optional<sockaddr_un> socketAddress(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.contains('\0') || size_t(name.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// Waits until the socket is ready for `events`; false when the deadline passes first.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// A socket connected to the one listening at `address`; none when nobody listens there or
// the listener does not take the connection before the deadline.
Descriptor connectTo(const sockaddr_un &address, const QDeadlineTimer &deadline)
{
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid())
        return {};
    const auto *where = reinterpret_cast<const sockaddr *>(&address);
    for (;;) {
        if (::connect(socket.get(), where, sizeof address) == 0 || errno == EISCONN)
            return socket;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN) {
            // The listener's queue is full: a busy copy takes its connections in a moment.
            if (deadline.hasExpired())
                return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t length = sizeof error;
            if (!waitFor(socket.get(), POLLOUT, deadline) ||
                ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
                error != 0)
                return {};
            return socket;
        }
        return {}; // no such file, or nobody listens on it
    }
}

// Writes all of `bytes` unless the deadline passes first. A peer that went away is an
// error, not a signal that ends the program.
bool sendAll(int fd, QByteArrayView bytes, const QDeadlineTimer &deadline)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (n >= 0) {
            bytes = bytes.sliced(n);
            continue;
        }
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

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
}

// One copy of ours that connected, until it hangs up.
struct SingleInstance::Connection {
    Descriptor socket;
    QSocketNotifier *notifier = nullptr; // a child of the SingleInstance
    QByteArray pending; // the end of what came, which may begin a request that comes in pieces
    qsizetype received = 0;
};

SingleInstance::~SingleInstance()
{
    // The notifiers go before the descriptors they watch.
    for (const std::unique_ptr<Connection> &connection : m_connections)
        delete connection->notifier;
    m_connections.clear();
    delete m_listening;
    if (!m_listener.valid())
        return;
    m_listener.reset();
    // A copy started after this one stopped answering may have put a socket of its own in
    // its place: that one stays.
    const QByteArray path = QFile::encodeName(m_path);
    struct stat status {
    };
    if (::lstat(path.constData(), &status) == 0 && status.st_dev == m_socketDevice &&
        status.st_ino == m_socketInode)
        ::unlink(path.constData());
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
    ::unlink(QFile::encodeName(m_path).constData());
    if (!listen()) {
        const int error = errno;
        qWarning("Cannot listen for other copies of the program on %s: %s", qPrintable(m_path),
                 std::strerror(error));
    }
    return Role::First;
}

bool SingleInstance::askRunningCopyToRestore()
{
    const std::optional<sockaddr_un> address = socketAddress(m_path);
    if (!address)
        return false;
    const Descriptor socket = connectTo(*address, QDeadlineTimer(connectTimeoutMs));
    if (!socket.valid())
        return false;
    const std::optional<ucred> server = PeerCredentials(socket.get());
    if (!server || !SameUser(*server))
        return false; // hung up on with nothing said
    sendAll(socket.get(), restoreRequest, QDeadlineTimer(connectTimeoutMs));
    return true;
}

bool SingleInstance::listen()
{
    const std::optional<sockaddr_un> address = socketAddress(m_path);
    if (!address) {
        errno = ENAMETOOLONG;
        return false;
    }
    Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid())
        return false;
    // Only our user may connect. The socket file is made by bind, with the mode the umask
    // leaves, and there is no descriptor of the file to narrow it by before it is there: the
    // umask is narrowed for the bind itself, so the file is never open to anyone else even
    // for a moment. The umask is the process's: a file another thread makes at this instant
    // would come out narrower, never wider, and this runs at start, before any thread of
    // ours.
    const mode_t previousMask = ::umask(0177);
    const int bound =
        ::bind(listener.get(), reinterpret_cast<const sockaddr *>(&*address), sizeof *address);
    const int bindError = errno;
    ::umask(previousMask);
    if (bound != 0) {
        errno = bindError;
        return false;
    }
    struct stat status {
    };
    if (::listen(listener.get(), listenBacklog) != 0 || ::lstat(address->sun_path, &status) != 0) {
        const int error = errno;
        ::unlink(address->sun_path);
        errno = error;
        return false;
    }
    m_socketDevice = status.st_dev;
    m_socketInode = status.st_ino;
    m_listener = std::move(listener);
    m_listening = new QSocketNotifier(m_listener.get(), QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    for (int accepted = 0; accepted < acceptsPerWake; ++accepted) {
        Descriptor client(
            ::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client.valid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays queued and the listener stays readable: rest it a
                // while rather than wake for it without end.
                m_listening->setEnabled(false);
                QTimer::singleShot(1000, m_listening,
                                   [notifier = m_listening] { notifier->setEnabled(true); });
            }
            return; // none waiting any more
        }
        const std::optional<ucred> peer = PeerCredentials(client.get());
        if (!peer || !SameUser(*peer))
            continue; // closed unread: only a copy of our own user may ask anything

        auto connection = std::make_unique<Connection>();
        connection->notifier = new QSocketNotifier(client.get(), QSocketNotifier::Read, this);
        connection->socket = std::move(client);
        Connection *const asker = connection.get();
        connect(asker->notifier, &QSocketNotifier::activated, this,
                [this, asker] { readFrom(asker); });
        m_connections.push_back(std::move(connection));
    }
}

void SingleInstance::readFrom(Connection *connection)
{
    char buffer[256];
    ssize_t n;
    do
        n = ::read(connection->socket.get(), buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (n <= 0) {
        drop(connection); // hung up, or the connection failed
        return;
    }
    connection->received += n;
    connection->pending.append(buffer, n);
    const QByteArray request = restoreRequest.trimmed();
    bool asked = false;
    for (qsizetype at; (at = connection->pending.indexOf(request)) >= 0;) {
        connection->pending.remove(0, at + request.size());
        asked = true;
    }
    if (connection->pending.size() >= request.size())
        connection->pending = connection->pending.right(request.size() - 1);
    if (connection->received > connectionReadLimit)
        drop(connection);
    if (asked)
        emit restoreRequested();
}

void SingleInstance::drop(Connection *connection)
{
    // This runs from the notifier's own signal, so the notifier is deleted once that is over.
    connection->notifier->setEnabled(false);
    connection->notifier->deleteLater();
    m_connections.remove_if(
        [connection](const std::unique_ptr<Connection> &c) { return c.get() == connection; });
}
