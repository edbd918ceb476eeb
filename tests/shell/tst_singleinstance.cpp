#include "FakeTimeSource.h"
#include "platform/SingleInstance.h"
#include "shell/MainForm.h"
#include "shell/SmallDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr uid_t nobody = 65534;

SessionEnvironment session(const QString &display, const QString &wayland = {},
                           const QString &runtimeDir = {})
{
    SessionEnvironment s;
    s.display = display;
    s.waylandDisplay = wayland;
    s.runtimeDir = runtimeDir;
    return s;
}

mode_t modeOf(const QString &path)
{
    struct stat status {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// A Unix socket bound at `path`, listening unless told otherwise; -1 when that fails.
int bindSocket(const QString &path, bool listening = true)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        (listening && ::listen(fd, 8) != 0)) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Whether a connection waits on a listening socket.
bool connectionWaiting(int listener)
{
    pollfd pending{listener, POLLIN, 0};
    return ::poll(&pending, 1, 0) == 1;
}

// A client socket connected to the one listening at `path`; -1 when that fails.
int connectSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// The descriptors this process has open, less the one that lists them.
QSet<int> openDescriptors()
{
    QSet<int> open;
    const QStringList names =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        open.insert(name.toInt());
    QSet<int> listed;
    for (int fd : std::as_const(open))
        if (::fcntl(fd, F_GETFD) != -1)
            listed.insert(fd);
    return listed;
}

// Becomes the unprivileged user in a child process. Only calls that are safe after fork.
bool becomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

// Reads what a child wrote to the pipe until it closes it, handling this process's events
// meanwhile, as the child may be waiting for them; the child is stopped if it has not said
// all within the limit.
QByteArray readChild(int fd, pid_t child)
{
    QByteArray text;
    char buffer[64];
    pollfd readable{fd, POLLIN, 0};
    const QDeadlineTimer limit(10000);
    while (!limit.hasExpired()) {
        QCoreApplication::processEvents();
        if (::poll(&readable, 1, 10) != 1)
            continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, n);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fd);
    return text;
}
} // namespace

// The folder, the display key and the peer checks, and real copies of the program started
// on a display and in folders of the test's own, so that no copy running on the desktop is
// involved.
class SingleInstanceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void oneKeyForOneDisplay_data();
    void oneKeyForOneDisplay();
    void privateFolder_data();
    void privateFolder();
    void folderOfAnotherUserIsRefused();
    void refusedFallbackFolderStartsAlone();
    void peerOfAnotherUserIsNotUs();

    void secondStartEndsAtOnceAndLeavesOneCopy_data();
    void secondStartEndsAtOnceAndLeavesOneCopy();
    void restoreRequestReachesTheRunningWindow();
    void staleSocketDoesNotBlockTheNextStart();
    void socketInAFolderOthersMayEnterIsNeverUsed();
    void serverOfAnotherUserIsNotOurCopy();
    void requestOfAnotherUserIsNotObeyed();

    void requestInPiecesIsHeard_data();
    void requestInPiecesIsHeard();
    void connectionEndsWithNothingLeft_data();
    void connectionEndsWithNothingLeft();
    void socketFileIsForItsUserAlone();
    void socketFileGoesWithItsCopy();

private:
    QProcess *startCopy(const QString &display = {}, const QString &tmpDir = {});
    bool waitUntilListening();
    QString socketPath() const;
    QString scratchFolder(const QString &name, mode_t mode);

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QTemporaryDir m_scratch;
    QString m_display;
    QList<QProcess *> m_copies;
};

void SingleInstanceTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_runtime.isValid());
    QVERIFY(m_scratch.isValid());
    QCOMPARE(::chmod(QFile::encodeName(m_runtime.path()).constData(), 0700), 0);
    m_display = QStringLiteral(":%1").arg(100000 + QCoreApplication::applicationPid());
    // The socket follows the display and the runtime folder, for this process and for the
    // copies it starts.
    qputenv("DISPLAY", m_display.toUtf8());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qunsetenv("WAYLAND_DISPLAY");
    QVERIFY2(QFile::exists(qEnvironmentVariable("MERIDANE_BINARY")),
             "MERIDANE_BINARY must name the built program");
}

void SingleInstanceTest::cleanup()
{
    for (QProcess *copy : m_copies) {
        copy->kill();
        copy->waitForFinished(5000);
        delete copy;
    }
    m_copies.clear();
    QLocalServer::removeServer(socketPath());
}

QProcess *SingleInstanceTest::startCopy(const QString &display, const QString &tmpDir)
{
    auto *copy = new QProcess;
    m_copies << copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DISPLAY"), display.isEmpty() ? m_display : display);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    if (!tmpDir.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), tmpDir);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    copy->setProcessEnvironment(env);
    copy->setWorkingDirectory(m_home.path());
    copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy->start(qEnvironmentVariable("MERIDANE_BINARY"), {});
    copy->waitForStarted(5000);
    return copy;
}

bool SingleInstanceTest::waitUntilListening()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QLocalSocket probe;
        probe.connectToServer(socketPath());
        if (probe.waitForConnected(100))
            return true;
        QTest::qWait(50);
    }
    return false;
}

QString SingleInstanceTest::socketPath() const
{
    return m_runtime.filePath(
        SingleInstance::SocketName(QStringLiteral("Meridane"), SessionEnvironment::current()));
}

QString SingleInstanceTest::scratchFolder(const QString &name, mode_t mode)
{
    const QString path = m_scratch.filePath(name);
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

void SingleInstanceTest::oneKeyForOneDisplay_data()
{
    QTest::addColumn<SessionEnvironment>("first");
    QTest::addColumn<SessionEnvironment>("second");
    QTest::addColumn<bool>("same");

    QTest::newRow(":74 and :74.0") << session(":74") << session(":74.0") << true;
    QTest::newRow(":74 and unix:74.1") << session(":74") << session("unix:74.1") << true;
    QTest::newRow(":74 and unix/:74") << session(":74") << session("unix/:74") << true;
    QTest::newRow(":74 and :074") << session(":74") << session(":074") << true;
    QTest::newRow(":74 and :75") << session(":74") << session(":75") << false;
    QTest::newRow(":74.0 and :7.40") << session(":74.0") << session(":7.40") << false;
    // ssh's forwarded displays are TCP servers on localhost, not the local server.
    QTest::newRow(":10 and localhost:10") << session(":10") << session("localhost:10") << false;
    QTest::newRow("host names ignore case")
        << session("LocalHost:10.0") << session("localhost:10") << true;
    QTest::newRow("tcp/ names the host")
        << session("tcp/host.example:0.1") << session("host.example:0") << true;
    QTest::newRow("remote and local") << session("host.example:0") << session(":0") << false;
    QTest::newRow("unreadable names stay apart") << session(":a") << session(":b") << false;
    QTest::newRow("a screen without its number") << session(":74.") << session(":74") << false;
    QTest::newRow("two screen numbers") << session(":74.0.1") << session(":74") << false;
    QTest::newRow("the last colon ends the host") << session("::74") << session(":74") << false;
    QTest::newRow("a slash after the colon is no protocol")
        << session("host:0/1") << session("host:0") << false;
    QTest::newRow("no display and :0") << session("") << session(":0") << false;

    const QString run = QStringLiteral("/run/user/1000");
    QTest::newRow("Wayland name and path")
        << session(":0", "wayland-0", run) << session(":1", run + "/wayland-0", run) << true;
    QTest::newRow("Wayland path written loosely")
        << session("", "/run/user/1000//wayland-0") << session("", run + "/wayland-0") << true;
    QTest::newRow("two compositors")
        << session(":0", "wayland-0", run) << session(":0", "wayland-1", run) << false;
    QTest::newRow("one name in two runtime folders")
        << session("", "wayland-0", run) << session("", "wayland-0", "/run/user/1001") << false;
    QTest::newRow("Wayland and X") << session(":0", "wayland-0", run) << session(":0") << false;
}

void SingleInstanceTest::oneKeyForOneDisplay()
{
    QFETCH(SessionEnvironment, first);
    QFETCH(SessionEnvironment, second);
    QFETCH(bool, same);
    const QString a = SingleInstance::DisplayKey(first);
    const QString b = SingleInstance::DisplayKey(second);
    QVERIFY2((a == b) == same, qPrintable(a + QStringLiteral(" / ") + b));
    const QString program = QStringLiteral("Meridane");
    QCOMPARE(SingleInstance::SocketName(program, first) ==
                 SingleInstance::SocketName(program, second),
             same);
}

void SingleInstanceTest::privateFolder_data()
{
    QTest::addColumn<QString>("runtime"); // a folder of the scratch folder, or as written
    QTest::addColumn<int>("runtimeMode");
    QTest::addColumn<QString>("cacheHome"); // likewise
    QTest::addColumn<QString>("chosen");    // below the scratch folder

    QTest::newRow("runtime folder of ours") << "run" << 0700 << "cache"
                                            << "run";
    QTest::newRow("runtime folder others may enter") << "run" << 0755 << "cache"
                                                     << "cache/Meridane/run";
    QTest::newRow("runtime folder others may write") << "run" << 0777 << "cache"
                                                     << "cache/Meridane/run";
    QTest::newRow("runtime folder through a link") << "link" << 0700 << "cache"
                                                   << "cache/Meridane/run";
    QTest::newRow("runtime folder unset") << "" << 0 << "cache"
                                          << "cache/Meridane/run";
    QTest::newRow("runtime folder relative") << "=run" << 0 << "cache"
                                             << "cache/Meridane/run";
    QTest::newRow("no cache folder: under home") << "" << 0 << ""
                                                 << "home/.cache/Meridane/run";
    QTest::newRow("relative cache folder: under home") << "" << 0 << "=cache"
                                                       << "home/.cache/Meridane/run";
}

void SingleInstanceTest::privateFolder()
{
    QFETCH(QString, runtime);
    QFETCH(int, runtimeMode);
    QFETCH(QString, cacheHome);
    QFETCH(QString, chosen);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const auto place = [&](const QString &name) {
        return name.startsWith(u'=') ? name.mid(1)
               : name.isEmpty()      ? QString()
                                     : scratch.filePath(name);
    };
    SessionEnvironment s;
    s.home = scratch.filePath(QStringLiteral("home"));
    s.runtimeDir = place(runtime);
    s.cacheHome = place(cacheHome);
    if (runtime == QLatin1String("link")) {
        const QString target = scratch.filePath(QStringLiteral("target"));
        QVERIFY(QDir().mkpath(target));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0700), 0);
        QVERIFY(QFile::link(target, s.runtimeDir));
    } else if (runtimeMode != 0) {
        QVERIFY(QDir().mkpath(s.runtimeDir));
        QCOMPARE(::chmod(QFile::encodeName(s.runtimeDir).constData(), mode_t(runtimeMode)), 0);
    }

    const std::optional<QString> folder = SingleInstance::PrivateFolder(s);
    QVERIFY(folder);
    QCOMPARE(*folder, scratch.filePath(chosen));
    QCOMPARE(modeOf(*folder), mode_t(0700));
    QVERIFY(SingleInstance::IsPrivateFolder(*folder));
    if (runtimeMode != 0 && runtimeMode != 0700) // a refused folder is left as it was
        QCOMPARE(modeOf(s.runtimeDir), mode_t(runtimeMode));
}

void SingleInstanceTest::folderOfAnotherUserIsRefused()
{
    if (geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
    const QString theirs = scratchFolder(QStringLiteral("theirs"), 0700);
    QCOMPARE(::chown(QFile::encodeName(theirs).constData(), nobody, nobody), 0);
    QVERIFY(!SingleInstance::IsPrivateFolder(theirs));

    SessionEnvironment s;
    s.runtimeDir = theirs;
    s.cacheHome = scratchFolder(QStringLiteral("ourcache"), 0755);
    const std::optional<QString> folder = SingleInstance::PrivateFolder(s);
    QVERIFY(folder);
    QCOMPARE(*folder, s.cacheHome + QStringLiteral("/Meridane/run"));
}

void SingleInstanceTest::refusedFallbackFolderStartsAlone()
{
    // The folder it would make is there already, open to others: nothing of it is used, and
    // the program starts as if alone rather than ending without a window.
    const QString cache = scratchFolder(QStringLiteral("opencache"), 0755);
    const QString open = scratchFolder(QStringLiteral("opencache/Meridane/run"), 0755);
    SessionEnvironment s = session(m_display);
    s.cacheHome = cache;
    QVERIFY(!SingleInstance::PrivateFolder(s));

    SingleInstance instance(QStringLiteral("Meridane"), s);
    QVERIFY(instance.socketPath().isEmpty());
    QCOMPARE(instance.claim(), SingleInstance::Role::First);
    QCOMPARE(modeOf(open), mode_t(0755));
    QCOMPARE(QDir(open).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList());
}

void SingleInstanceTest::peerOfAnotherUserIsNotUs()
{
    QVERIFY(SingleInstance::SameUser(ucred{getpid(), geteuid(), getegid()}));
    QVERIFY(!SingleInstance::SameUser(ucred{getpid(), geteuid() + 1, getegid()}));

    int pair[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const std::optional<ucred> peer = SingleInstance::PeerCredentials(pair[0]);
    ::close(pair[0]);
    ::close(pair[1]);
    QVERIFY(peer);
    QCOMPARE(peer->uid, geteuid());
    QCOMPARE(peer->pid, getpid());
    QVERIFY(!SingleInstance::PeerCredentials(-1));
}

void SingleInstanceTest::secondStartEndsAtOnceAndLeavesOneCopy_data()
{
    QTest::addColumn<QString>("secondDisplay"); // appended to the first's display
    QTest::addColumn<bool>("otherTmpDir");

    QTest::newRow("same display") << "" << false;
    QTest::newRow("screen 0 of it") << ".0" << false;
    QTest::newRow("another temporary folder") << "" << true;
}

void SingleInstanceTest::secondStartEndsAtOnceAndLeavesOneCopy()
{
    QFETCH(QString, secondDisplay);
    QFETCH(bool, otherTmpDir);
    QProcess *first = startCopy();
    QVERIFY(waitUntilListening());

    QTemporaryDir tmp;
    QProcess *second = startCopy(m_display + secondDisplay, otherTmpDir ? tmp.path() : QString());
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(!first->waitForFinished(500)); // still running after the second has gone
}

void SingleInstanceTest::restoreRequestReachesTheRunningWindow()
{
    SingleInstance instance(QStringLiteral("Meridane"));
    QCOMPARE(instance.socketPath(), socketPath());
    QCOMPARE(instance.claim(), SingleInstance::Role::First);

    FakeTimeSource clock;
    Services services;
    services.clock = &clock;
    TMainForm form(services);
    TForm3 smallDisplay;
    form.setSmallDisplay(&smallDisplay);
    connect(&instance, &SingleInstance::restoreRequested, &form, &TMainForm::Restore1Click);
    form.showMinimized();
    smallDisplay.show();

    QSignalSpy restored(&instance, &SingleInstance::restoreRequested);
    QProcess *second = startCopy();
    QVERIFY(restored.wait(10000));
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);

    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(!smallDisplay.isVisible());
}

void SingleInstanceTest::staleSocketDoesNotBlockTheNextStart()
{
    // A socket file nobody listens on, as a crashed copy leaves it.
    QFile::remove(socketPath());
    const int fd = bindSocket(socketPath(), false);
    QVERIFY(fd >= 0);
    ::close(fd);
    QVERIFY(QFile::exists(socketPath()));

    QProcess *first = startCopy();
    QVERIFY(!first->waitForFinished(1500)); // it does not mistake the file for a running copy
    QVERIFY(waitUntilListening());

    QProcess *second = startCopy();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
}

void SingleInstanceTest::socketInAFolderOthersMayEnterIsNeverUsed()
{
    // Anyone could have put a socket in a runtime folder open to others, where a copy of
    // ours would look for it: it is never asked anything, and the copy starts as the first.
    const QString open = scratchFolder(QStringLiteral("openrun"), 0755);
    SessionEnvironment s = session(m_display);
    s.runtimeDir = open;
    s.cacheHome = scratchFolder(QStringLiteral("cache"), 0700);
    const QString name = SingleInstance::SocketName(QStringLiteral("Meridane"), s);
    const int planted = bindSocket(open + u'/' + name);
    QVERIFY(planted >= 0);

    SingleInstance instance(QStringLiteral("Meridane"), s);
    QCOMPARE(instance.socketPath(), s.cacheHome + QStringLiteral("/Meridane/run/") + name);
    QCOMPARE(instance.claim(), SingleInstance::Role::First);
    QVERIFY(!connectionWaiting(planted));
    ::close(planted);

    // It serves where a later copy looks for it.
    SingleInstance later(QStringLiteral("Meridane"), s);
    QCOMPARE(later.claim(), SingleInstance::Role::Other);
}

void SingleInstanceTest::serverOfAnotherUserIsNotOurCopy()
{
    if (geteuid() != 0)
        QSKIP("a server of another user needs root to start it");
    // The socket file is made where our copy listens, and another user listens on it: the
    // system then names that user as the server.
    SingleInstance instance(QStringLiteral("Meridane"));
    QFile::remove(instance.socketPath());
    const int fd = bindSocket(instance.socketPath(), false);
    QVERIFY(fd >= 0);
    int report[2];
    QCOMPARE(::pipe2(report, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(report[0]);
        if (!becomeNobody() || ::listen(fd, 8) != 0)
            ::_exit(1);
        [[maybe_unused]] ssize_t w = ::write(report[1], "listening\n", 10);
        const int peer = ::accept(fd, nullptr, nullptr);
        char buffer[64];
        ssize_t n;
        while (peer >= 0 && (n = ::read(peer, buffer, sizeof buffer)) > 0)
            w = ::write(report[1], buffer, size_t(n));
        w = ::write(report[1], "closed\n", 7);
        ::_exit(0);
    }
    ::close(fd);
    ::close(report[1]);
    char ready[10];
    QCOMPARE(::read(report[0], ready, sizeof ready), ssize_t(10));

    QCOMPARE(instance.claim(), SingleInstance::Role::First);
    // The stranger saw a connection come and go, with nothing said on it.
    QCOMPARE(readChild(report[0], child), QByteArray("closed\n"));

    QLocalSocket probe;
    probe.connectToServer(instance.socketPath());
    QVERIFY(probe.waitForConnected(5000));
    const std::optional<ucred> server = SingleInstance::PeerCredentials(probe.socketDescriptor());
    QVERIFY(server);
    QCOMPARE(server->pid, getpid());
}

void SingleInstanceTest::requestOfAnotherUserIsNotObeyed()
{
    if (geteuid() != 0)
        QSKIP("a client of another user needs root to start it");
    SingleInstance instance(QStringLiteral("Meridane"));
    QCOMPARE(instance.claim(), SingleInstance::Role::First);
    QSignalSpy restored(&instance, &SingleInstance::restoreRequested);

    // Folder and socket opened to everyone, so that only the peer check stands between a
    // stranger and the running copy.
    const QByteArray folder = QFile::encodeName(m_runtime.path());
    const QByteArray path = QFile::encodeName(instance.socketPath());
    QCOMPARE(::chmod(folder.constData(), 0711), 0);
    QCOMPARE(::chmod(path.constData(), 0777), 0);
    int report[2];
    QCOMPARE(::pipe2(report, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(report[0]);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        const bool sent =
            becomeNobody() && fd >= 0 &&
            ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::write(fd, "restore\n", 8) == 8;
        [[maybe_unused]] ssize_t w = ::write(report[1], sent ? "sent\n" : "failed\n", sent ? 5 : 7);
        // An obeyed request keeps its connection until the asker closes it.
        pollfd answer{fd, POLLIN, 0};
        char byte;
        const bool hungUp = sent && ::poll(&answer, 1, 10000) == 1 && ::read(fd, &byte, 1) <= 0;
        w = ::write(report[1], hungUp ? "hung up\n" : "kept\n", hungUp ? 8 : 5);
        ::_exit(0);
    }
    ::close(report[1]);
    const QByteArray said = readChild(report[0], child);
    QCOMPARE(::chmod(folder.constData(), 0700), 0);
    if (said == "failed\n")
        QSKIP("another user cannot reach the test's folder here");
    QCOMPARE(said, QByteArray("sent\nhung up\n"));
    QCOMPARE(restored.count(), 0);

    // Our own request, after the stranger's: only ours is obeyed.
    QLocalSocket own;
    own.connectToServer(instance.socketPath());
    QVERIFY(own.waitForConnected(5000));
    own.write("restore\n");
    QVERIFY(restored.wait(10000));
    QCOMPARE(restored.count(), 1);
}

void SingleInstanceTest::requestInPiecesIsHeard_data()
{
    QTest::addColumn<QByteArrayList>("pieces"); // each written alone, the copy reading between

    QTest::newRow("one write") << QByteArrayList{"restore\n"};
    QTest::newRow("two writes") << QByteArrayList{"rest", "ore\n"};
    QTest::newRow("a byte at a time") << QByteArrayList{"r", "e", "s", "t", "o", "r", "e", "\n"};
    QTest::newRow("after other bytes") << QByteArrayList{"xyzzy re", "store\n"};
    QTest::newRow("after more than a read holds")
        << QByteArrayList{QByteArray(300, 'x') + "rest", "ore\n"};
}

void SingleInstanceTest::requestInPiecesIsHeard()
{
    QFETCH(QByteArrayList, pieces);
    SingleInstance instance(QStringLiteral("Meridane"));
    QCOMPARE(instance.claim(), SingleInstance::Role::First);
    QSignalSpy restored(&instance, &SingleInstance::restoreRequested);

    const int client = connectSocket(instance.socketPath());
    QVERIFY(client >= 0);
    for (const QByteArray &piece : std::as_const(pieces)) {
        QCOMPARE(::write(client, piece.constData(), size_t(piece.size())), ssize_t(piece.size()));
        QTest::qWait(30);
    }
    QTRY_COMPARE(restored.count(), 1);
    ::close(client);
    QTest::qWait(30);
    QCOMPARE(restored.count(), 1);
}

void SingleInstanceTest::connectionEndsWithNothingLeft_data()
{
    QTest::addColumn<QByteArray>("said");

    QTest::newRow("says nothing") << QByteArray();
    QTest::newRow("says something else") << QByteArray("hello\n");
    // No copy of ours says this much: the running copy hangs up on it first.
    QTest::newRow("says without end") << QByteArray(64 * 1024, 'x');
}

void SingleInstanceTest::connectionEndsWithNothingLeft()
{
    QFETCH(QByteArray, said);
    SingleInstance instance(QStringLiteral("Meridane"));
    QCOMPARE(instance.claim(), SingleInstance::Role::First);
    QSignalSpy restored(&instance, &SingleInstance::restoreRequested);
    const QSet<int> before = openDescriptors();

    const int client = connectSocket(instance.socketPath());
    QVERIFY(client >= 0);
    QTRY_COMPARE(openDescriptors().size(), before.size() + 2);
    const QSet<int> added = openDescriptors() - before;
    for (int fd : added) {
        QVERIFY2(::fcntl(fd, F_GETFD) & FD_CLOEXEC, "a descriptor would pass to programs started");
        if (fd != client)
            QVERIFY2(::fcntl(fd, F_GETFL) & O_NONBLOCK, "a read from the asker could block");
    }

    QCOMPARE(::fcntl(client, F_SETFL, ::fcntl(client, F_GETFL) | O_NONBLOCK), 0);
    qsizetype written = 0;
    bool hungUpOn = false;
    const QDeadlineTimer limit(10000);
    while (written < said.size() && !hungUpOn && !limit.hasExpired()) {
        const ssize_t n =
            ::send(client, said.constData() + written, size_t(said.size() - written), MSG_NOSIGNAL);
        if (n > 0)
            written += n;
        else if (errno == EPIPE || errno == ECONNRESET)
            hungUpOn = true;
        QTest::qWait(5);
    }
    if (said.size() > 4096) {
        // The copy closes its end, with the asker still connected.
        QTRY_COMPARE(openDescriptors(), before + QSet<int>{client});
    } else {
        QVERIFY(!hungUpOn);
        QTest::qWait(100); // the copy keeps a connection that says nothing harmful
        QCOMPARE(openDescriptors().size(), before.size() + 2);
    }
    ::close(client);
    QTRY_COMPARE(openDescriptors(), before);
    QCOMPARE(restored.count(), 0);
}

void SingleInstanceTest::socketFileIsForItsUserAlone()
{
    // Whatever the umask, and with the umask left as it was.
    const mode_t previous = ::umask(0);
    SingleInstance instance(QStringLiteral("Meridane"));
    const SingleInstance::Role role = instance.claim();
    const mode_t after = ::umask(previous);
    QCOMPARE(role, SingleInstance::Role::First);
    QCOMPARE(after, mode_t(0));
    QCOMPARE(modeOf(instance.socketPath()), mode_t(0600));
}

void SingleInstanceTest::socketFileGoesWithItsCopy()
{
    {
        SingleInstance instance(QStringLiteral("Meridane"));
        QCOMPARE(instance.claim(), SingleInstance::Role::First);
        QVERIFY(QFile::exists(socketPath()));
    }
    QVERIFY(!QFile::exists(socketPath()));

    // Another copy took the name over after this one stopped answering: its socket stays.
    const QSet<int> before = openDescriptors();
    int planted = -1;
    {
        SingleInstance instance(QStringLiteral("Meridane"));
        QCOMPARE(instance.claim(), SingleInstance::Role::First);
        QVERIFY(QFile::remove(socketPath()));
        planted = bindSocket(socketPath());
        QVERIFY(planted >= 0);
    }
    QVERIFY(QFile::exists(socketPath()));
    ::close(planted);
    QCOMPARE(openDescriptors(), before);
}

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
