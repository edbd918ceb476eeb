#include "ChildProcess.h"
#include "SessionBus.h"
#include "StatusNotifierWatcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

// The program as a native Wayland client. Each case runs the built program, with no platform
// chosen for it, under a headless weston that the test starts on a socket of its own and
// watches through screenshots, with a session bus, an accessibility bus (to press the
// program's buttons as a screen reader would) and, in one case, an X display and a tray
// beside it. Everything it starts ends however the case ends.

namespace
{
constexpr int startTimeout = 15000;   // the program's start, under the sanitizers too
constexpr int changeTimeout = 8000;   // a change on the screen: a tick, a window coming or going
constexpr int answerTimeout = 3000;   // one D-Bus answer

const QRgb background = qRgb(0x20, 0x40, 0x60);
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;

// Every process the case starts: the program and its peers.
struct Child : ChildProcess {
    Child() : ChildProcess(startTimeout) {}
};

bool qtWaylandInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty();
}

// The areas of a screenshot that are not the compositor's flat background: the windows,
// each as its bounding box, windows that touch or overlap counted as one.
QList<QRect> windowAreas(const QImage &shot)
{
    constexpr int cell = 4;
    const int columns = (shot.width() + cell - 1) / cell;
    const int rows = (shot.height() + cell - 1) / cell;
    QList<bool> drawn(qsizetype(columns) * rows, false);
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if ((line[x] & 0xFFFFFF) != (background & 0xFFFFFF))
                drawn[(y / cell) * columns + x / cell] = true;
    }
    QList<QRect> areas;
    QList<bool> seen(drawn.size(), false);
    for (int start = 0; start < drawn.size(); ++start) {
        if (!drawn[start] || seen[start])
            continue;
        QRect box;
        QList<int> pending{start};
        seen[start] = true;
        while (!pending.isEmpty()) {
            const int at = pending.takeLast();
            const int cx = at % columns;
            const int cy = at / columns;
            box |= QRect(cx * cell, cy * cell, cell, cell);
            const int neighbours[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
            for (const auto &n : neighbours) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= columns || n[1] >= rows)
                    continue;
                const int index = n[1] * columns + n[0];
                if (drawn[index] && !seen[index]) {
                    seen[index] = true;
                    pending << index;
                }
            }
        }
        areas << box;
    }
    return areas;
}

// The main window: 530 pixels of client area wide, with its title bar over 400 high.
bool isMainWindow(const QRect &area)
{
    return area.width() >= 520 && area.height() >= 400;
}

// The small display: a strip of six clocks, as wide as the main window and far lower.
bool isSmallDisplay(const QRect &area)
{
    return area.width() >= 480 && area.height() >= 40 && area.height() < 150;
}

QString describe(const QList<QRect> &areas)
{
    QStringList parts;
    for (const QRect &area : areas)
        parts << QStringLiteral("%1x%2+%3+%4")
                     .arg(area.width())
                     .arg(area.height())
                     .arg(area.x())
                     .arg(area.y());
    return parts.isEmpty() ? QStringLiteral("nothing but the background") : parts.join(u' ');
}

// A headless weston on a socket of its own, drawing with pixman so that screenshots show
// what clients drew, on a flat background with no panel: whatever is not that colour is a
// window of the program. Its debug protocol lets weston-screenshooter take the pictures.
class Compositor
{
public:
    Compositor(const QString &runtimeDir, const QString &configDir)
        : m_runtimeDir(runtimeDir),
          m_socket(QStringLiteral("meridane-test-%1").arg(QCoreApplication::applicationPid()))
    {
        const QString config = configDir + QStringLiteral("/weston.ini");
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[shell]\nbackground-image=\nbackground-color=0xff204060\n"
                   "panel-position=none\nlocking=false\n"
                   "[input-method]\npath=\n");
        file.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
        for (const char *name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"})
            env.remove(QString::fromLatin1(name));
        QVERIFY(m_weston.start(
            FindTool("weston"),
            {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
             QStringLiteral("--width=%1").arg(screenWidth),
             QStringLiteral("--height=%1").arg(screenHeight), QStringLiteral("--socket=") + m_socket,
             QStringLiteral("--idle-time=0"), QStringLiteral("--debug"),
             QStringLiteral("--config=") + config},
            env));
        // Up once its shell has painted the background all over.
        QImage shot;
        QVERIFY2(WaitFor(
                     [&] {
                         shot = screenshot();
                         return !m_weston.running() ||
                                (!shot.isNull() && windowAreas(shot).isEmpty());
                     },
                     startTimeout),
                 "weston showed no background");
        QVERIFY2(m_weston.running(), "weston ended at start");
    }

    const QString &socket() const { return m_socket; }

    // The screen as it is now; a null image when no picture could be taken.
    QImage screenshot() const
    {
        QTemporaryDir into;
        QProcess shooter;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
        env.remove(QStringLiteral("DISPLAY"));
        shooter.setProcessEnvironment(env);
        shooter.setWorkingDirectory(into.path());
        shooter.setStandardOutputFile(QProcess::nullDevice());
        shooter.setStandardErrorFile(QProcess::nullDevice());
        shooter.start(FindTool("weston-screenshooter"), {});
        if (!shooter.waitForFinished(answerTimeout) || shooter.exitCode() != 0)
            return {};
        const QStringList files = QDir(into.path()).entryList({QStringLiteral("*.png")});
        if (files.size() != 1)
            return {};
        const QImage shot(QDir(into.path()).filePath(files.first()));
        return shot.convertToFormat(QImage::Format_RGB32);
    }

    // Waits for a screen whose windows satisfy `wanted`; the last screen's windows are left
    // in `areas` either way.
    template <typename Wanted> bool waitForWindows(Wanted wanted, QList<QRect> &areas) const
    {
        return WaitFor(
            [&] {
                const QImage shot = screenshot();
                areas = shot.isNull() ? QList<QRect>() : windowAreas(shot);
                return !shot.isNull() && wanted(areas);
            },
            changeTimeout);
    }

private:
    QString m_runtimeDir;
    QString m_socket;
    Child m_weston;
};

// A private session bus for one case.
struct PrivateBus : SessionBus {
    explicit PrivateBus(const QString &socketDirectory)
        : SessionBus(socketDirectory, QStringLiteral("meridane-wayland-test"), startTimeout)
    {
    }
};

QDBusMessage call(const QDBusConnection &bus, const QDBusMessage &message)
{
    return CallTurningEvents(bus, message, answerTimeout);
}

// An object on a bus: the connection that serves it and its path.
struct BusObject {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const BusObject &accessible)
{
    argument.beginStructure();
    argument << accessible.service << accessible.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, BusObject &accessible)
{
    argument.beginStructure();
    argument >> accessible.service >> accessible.path;
    argument.endStructure();
    return argument;
}
} // namespace

Q_DECLARE_METATYPE(BusObject)

namespace
{
// The session's accessibility bus (at-spi-bus-launcher, as a desktop starts it) and this
// test's connection to it, through which it finds the program's controls by their names
// and presses them.
class AccessibilityBus
{
public:
    AccessibilityBus(const PrivateBus &session, const QProcessEnvironment &environment)
    {
        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        QVERIFY2(QFile::exists(launcher), "at-spi-bus-launcher is needed (package at-spi2-core)");
        QVERIFY(m_launcher.start(launcher, {QStringLiteral("--launch-immediately")}, environment));
        QDBusConnection bus = session.connection();
        QVERIFY2(WaitFor(
                     [&] {
                         return bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus"));
                     },
                     startTimeout),
                 "the accessibility bus did not come up");
        const QDBusMessage reply =
            call(bus, QDBusMessage::createMethodCall(
                          QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty(),
                 qPrintable(reply.errorMessage()));
        const QDBusConnection a11y =
            QDBusConnection::connectToBus(reply.arguments().first().toString(), busName());
        QVERIFY2(a11y.isConnected(), qPrintable(a11y.lastError().message()));
        qDBusRegisterMetaType<BusObject>();
        qDBusRegisterMetaType<QList<BusObject>>();
    }
    ~AccessibilityBus() { QDBusConnection::disconnectFromBus(busName()); }
    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    // Presses the control of `pid` named `label`, once the program shows it; false when it
    // never does.
    bool press(qint64 pid, const QString &label) const
    {
        BusObject control;
        if (!WaitFor([&] { return find(pid, label, control); }, startTimeout))
            return false;
        QDBusMessage doAction = QDBusMessage::createMethodCall(
            control.service, control.path.path(), QStringLiteral("org.a11y.atspi.Action"),
            QStringLiteral("DoAction"));
        doAction << 0; // a button's first action: press
        const QDBusMessage reply = call(connection(), doAction);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

private:
    static QString busName() { return QStringLiteral("meridane-wayland-test-a11y"); }
    QDBusConnection connection() const { return QDBusConnection(busName()); }

    bool find(qint64 pid, const QString &label, BusObject &found) const
    {
        const QDBusConnection bus = connection();
        const QStringList names = bus.interface()->registeredServiceNames().value();
        for (const QString &service : names) {
            if (!service.startsWith(u':') || bus.interface()->servicePid(service).value() != pid)
                continue;
            // Breadth first from the program's root: the window's controls lie near the top.
            QList<BusObject> pending{
                {service, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))}};
            while (!pending.isEmpty()) {
                const BusObject next = pending.takeFirst();
                if (name(next) == label) {
                    found = next;
                    return true;
                }
                pending << children(next);
            }
        }
        return false;
    }

    QString name(const BusObject &accessible) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            accessible.service, accessible.path.path(),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name");
        const QDBusMessage reply = connection().call(get, QDBus::Block, answerTimeout);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    QList<BusObject> children(const BusObject &accessible) const
    {
        const QDBusMessage reply = connection().call(
            QDBusMessage::createMethodCall(accessible.service, accessible.path.path(),
                                           QStringLiteral("org.a11y.atspi.Accessible"),
                                           QStringLiteral("GetChildren")),
            QDBus::Block, answerTimeout);
        QList<BusObject> result;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusArgument>() >> result;
        return result;
    }

    Child m_launcher;
};

using Watcher = StatusNotifierWatcher;

// An X server beside the compositor, as a Wayland desktop offers one through Xwayland.
class XDisplay
{
public:
    XDisplay()
    {
        const QString xvfb = FindTool("Xvfb");
        QVERIFY2(!xvfb.isEmpty(), "Xvfb is needed (package xvfb)");
        QVERIFY(m_server.start(xvfb,
                               {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("800x600x24")},
                               QProcessEnvironment::systemEnvironment()));
        const QString number = m_server.firstLine();
        QVERIFY2(!number.isEmpty(), "Xvfb did not say which display it took");
        m_name = u':' + number;
    }
    const QString &name() const { return m_name; }

private:
    Child m_server;
    QString m_name;
};

// Throw-away home, settings, runtime and bus folders for one run of the program.
struct Session {
    Session()
    {
        QVERIFY(root.isValid());
        for (const char *name : {"home", "config", "runtime", "bus", "weston"})
            QVERIFY(QDir(root.path()).mkdir(QString::fromLatin1(name)));
        QVERIFY(QFile::setPermissions(path("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString path(const char *name) const { return root.filePath(QString::fromLatin1(name)); }

    // What the program sees: no platform chosen for it, the compositor's socket, this
    // session's bus and folders, and nothing of the desktop that runs the test.
    QProcessEnvironment environment(const QString &waylandDisplay, const QString &busAddress) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : env.keys())
            if (name.startsWith(QLatin1String("QT_WAYLAND_")) || name.startsWith(QLatin1String("XDG_")))
                env.remove(name);
        for (const char *name :
             {"QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "DISPLAY", "XAUTHORITY", "WAYLAND_SOCKET",
              "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
              "AT_SPI_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        // A screen reader's view of the windows, so that the test can press their buttons.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        return env;
    }

    QTemporaryDir root;
};

QString programBinary()
{
    return qEnvironmentVariable("MERIDANE_BINARY");
}

// Starts the program as the user would, in the source tree's side files.
bool startProgram(Child &program, const QProcessEnvironment &environment)
{
    return StartWithoutClockRight(program, programBinary(), environment,
                                  qEnvironmentVariable("MERIDANE_SOURCE_DIR") +
                                      QStringLiteral("/data"));
}
} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void runsAsWaylandClient_data();
    void runsAsWaylandClient();
};

void WaylandTest::initTestCase()
{
    QVERIFY2(QFile::exists(programBinary()), "MERIDANE_BINARY must name the built program");
    if (FindTool("weston").isEmpty() || FindTool("weston-screenshooter").isEmpty())
        QSKIP("weston is not installed (package weston)");
    if (!qtWaylandInstalled())
        QSKIP("Qt's Wayland platform is not installed (package qt6-wayland)");
}

void WaylandTest::runsAsWaylandClient_data()
{
    QTest::addColumn<bool>("desktopSession");
    // A compositor alone: no X display to fall back on, no tray; minimising is the
    // compositor's, and a second start is the way back.
    QTest::newRow("bare compositor") << false;
    // What a Wayland desktop offers: an X display beside it (Xwayland), the session type
    // said, and a StatusNotifierItem tray, whose icon is the way back.
    QTest::newRow("desktop session with X display and tray") << true;
}

void WaylandTest::runsAsWaylandClient()
{
    QFETCH(bool, desktopSession);

    Session session;
    Compositor compositor(session.path("runtime"), session.path("weston"));
    if (QTest::currentTestFailed())
        return;
    PrivateBus bus(session.path("bus"));
    if (QTest::currentTestFailed())
        return;
    QProcessEnvironment env = session.environment(compositor.socket(), bus.address());
    AccessibilityBus a11y(bus, env);
    if (QTest::currentTestFailed())
        return;

    std::unique_ptr<XDisplay> xDisplay;
    Watcher watcher;
    if (desktopSession) {
        xDisplay = std::make_unique<XDisplay>();
        if (QTest::currentTestFailed())
            return;
        env.insert(QStringLiteral("DISPLAY"), xDisplay->name());
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        QDBusConnection connection = bus.connection();
        QVERIFY(watcher.serveOn(connection));
    }

    // The window shows on the compositor's screen: the program is its client. Only
    // Wayland reaches that screen (weston runs without Xwayland), and in the bare case no X
    // display exists for the program to fall back on.
    Child program;
    QVERIFY(startProgram(program, env));
    QList<QRect> areas;
    QVERIFY2(compositor.waitForWindows(
                 [&](const QList<QRect> &now) {
                     return !program.running() || (now.size() == 1 && isMainWindow(now.first()));
                 },
                 areas),
             qPrintable(QStringLiteral("no main window on the screen: ") + describe(areas)));
    QVERIFY2(program.running(), "the program ended at start");
    const QRect mainWindow = areas.first();

    // It ticks: the clock's band at the top of the window changes, and changes again.
    const QRect clockBand(mainWindow.x(), mainWindow.y(), mainWindow.width(),
                          mainWindow.height() * 2 / 5);
    QImage previous = compositor.screenshot().copy(clockBand);
    QVERIFY(!previous.isNull());
    for (int tick = 0; tick < 2; ++tick) {
        QImage now;
        QVERIFY2(WaitFor(
                     [&] {
                         now = compositor.screenshot().copy(clockBand);
                         return !now.isNull() && now != previous;
                     },
                     changeTimeout),
                 "the clock stood still");
        previous = now;
    }

    // Minimised through the Small button: the main window goes, the small display comes.
    if (desktopSession)
        QVERIFY2(WaitFor([&] { return !watcher.items.isEmpty(); }, startTimeout),
                 "the program put no icon in the tray");
    QVERIFY2(a11y.press(program.pid(), QStringLiteral("Small")),
             "the Small button could not be pressed");
    QVERIFY2(compositor.waitForWindows(
                 [](const QList<QRect> &now) {
                     return now.size() == 1 && isSmallDisplay(now.first());
                 },
                 areas),
             qPrintable(QStringLiteral("not the small display alone: ") + describe(areas)));

    // The same window (the areas are measured to a few pixels), and nothing beside it.
    const auto mainWindowAlone = [&](const QList<QRect> &now) {
        return now.size() == 1 && qAbs(now.first().width() - mainWindow.width()) <= 8 &&
               qAbs(now.first().height() - mainWindow.height()) <= 8;
    };
    if (desktopSession) {
        // A click on the tray icon brings the window back, where the compositor puts it.
        const Watcher::Item item = watcher.items.last();
        QDBusMessage activate = QDBusMessage::createMethodCall(
            item.service, item.path, QStringLiteral("org.kde.StatusNotifierItem"),
            QStringLiteral("Activate"));
        activate << 0 << 0;
        QCOMPARE(call(bus.connection(), activate).type(), QDBusMessage::ReplyMessage);
        QVERIFY2(compositor.waitForWindows(mainWindowAlone, areas),
                 qPrintable(QStringLiteral("the icon did not bring the window back: ") +
                            describe(areas)));
    }

    // A second start, on the same display, hands over to the first copy and ends; the first
    // copy's window comes back from the compositor's minimised state too.
    Child second;
    QVERIFY(startProgram(second, env));
    QVERIFY2(second.process().waitForFinished(startTimeout), "the second start did not end");
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY2(compositor.waitForWindows(mainWindowAlone, areas),
             qPrintable(QStringLiteral("the window did not come back: ") + describe(areas)));
    QVERIFY(program.running());
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
