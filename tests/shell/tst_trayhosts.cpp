#include "ChildProcess.h"
#include "SessionBus.h"
#include "StatusNotifierWatcher.h"
#include "ScratchDirectory.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/prctl.h>
#include <xcb/xcb.h>

// The program's notification-area icon on the two kinds of tray a desktop offers: an XEmbed
// tray on the X display (trayer) and a StatusNotifierItem host reached over the session bus
// (a watcher this test serves itself). Every case runs the built program against peers the
// test starts on a display and a bus of its own, and ends them all however it ends.

namespace
{
constexpr int startTimeout = 10000; // the program, under the sanitizers too
constexpr int answerTimeout = 10000; // a loaded machine, under the sanitizers too

// Every process the case starts: the program and its peers.
struct Child : ChildProcess {
    Child() : ChildProcess(startTimeout) {}
};

// An Xvfb on a display number it picks itself, and this test's own connection to it.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        const QString xvfb = FindTool("Xvfb");
        QVERIFY2(!xvfb.isEmpty(), "Xvfb is needed (package xvfb)");
        QVERIFY(m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                      QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                      QStringLiteral("-screen"), QStringLiteral("0"),
                                      QStringLiteral("1024x768x24")}));
        const QString number = m_server.firstLine();
        QVERIFY2(!number.isEmpty(), "Xvfb did not say which display it took");
        m_name = QLatin1Char(':') + number;
        m_connection = xcb_connect(m_name.toLocal8Bit().constData(), nullptr);
        QVERIFY2(!xcb_connection_has_error(m_connection), qPrintable(m_name));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~VirtualDisplay()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    const QString &name() const { return m_name; }

    xcb_atom_t atom(const char *name) const
    {
        const auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(m_connection, cookie, nullptr), &free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QList<xcb_window_t> children(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> reply(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr),
            &free);
        QList<xcb_window_t> result;
        if (reply) {
            const xcb_window_t *list = xcb_query_tree_children(reply.get());
            for (int i = 0; i < xcb_query_tree_children_length(reply.get()); ++i)
                result << list[i];
        }
        return result;
    }

    QList<xcb_window_t> topLevels() const { return children(m_root); }

    QList<xcb_window_t> descendants(xcb_window_t window) const
    {
        QList<xcb_window_t> result;
        for (xcb_window_t child : children(window))
            result << child << descendants(child);
        return result;
    }

    // The raw bytes of a property, or nothing when the window lacks it.
    std::optional<QByteArray> property(xcb_window_t window, xcb_atom_t name) const
    {
        const auto cookie =
            xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &free);
        if (!reply || reply->type == XCB_ATOM_NONE)
            return std::nullopt;
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    // The process that says it owns the window (_NET_WM_PID), 0 if none says so.
    qint64 ownerPid(xcb_window_t window) const
    {
        const std::optional<QByteArray> value = property(window, atom("_NET_WM_PID"));
        if (!value || value->size() < 4)
            return 0;
        quint32 pid = 0;
        memcpy(&pid, value->constData(), sizeof pid);
        return pid;
    }

    bool viewable(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> reply(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr),
            &free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    QSize size(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> reply(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
            &free);
        return reply ? QSize(reply->width, reply->height) : QSize();
    }

    // A window of `pid` shown on the screen as one of its own top-level windows.
    xcb_window_t windowOf(qint64 pid) const
    {
        for (xcb_window_t window : topLevels())
            if (ownerPid(window) == pid && viewable(window) && size(window).width() > 100)
                return window;
        return XCB_WINDOW_NONE;
    }
    bool showsWindowOf(qint64 pid) const { return windowOf(pid) != XCB_WINDOW_NONE; }

    // What a window manager does to iconify a client: it marks the client iconic in its
    // WM_STATE and unmaps it.
    void iconify(xcb_window_t window) const
    {
        setWmState(window, 3); // IconicState
        xcb_unmap_window(m_connection, window);
        xcb_flush(m_connection);
    }
    // What a window manager does once a client that came back is mapped: it marks it normal.
    void markNormal(xcb_window_t window) const
    {
        setWmState(window, 1); // NormalState
        xcb_flush(m_connection);
    }

    // An XEmbed client window of `clientPid` shown inside a top-level window of `trayPid`.
    xcb_window_t dockedIcon(qint64 trayPid, qint64 clientPid) const
    {
        const xcb_atom_t embedInfo = atom("_XEMBED_INFO");
        for (xcb_window_t top : topLevels()) {
            if (ownerPid(top) != trayPid)
                continue;
            for (xcb_window_t window : descendants(top))
                if (ownerPid(window) == clientPid && property(window, embedInfo) &&
                    viewable(window) && !size(window).isEmpty())
                    return window;
        }
        return XCB_WINDOW_NONE;
    }

private:
    void setWmState(xcb_window_t window, quint32 state) const
    {
        const xcb_atom_t wmState = atom("WM_STATE");
        const quint32 value[2] = {state, XCB_WINDOW_NONE}; // no icon window
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2,
                            value);
    }

    Child m_server;
    QString m_name;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

// A private session bus for one case; its calls keep the events turning, so the program
// may call back into the watcher meanwhile.
struct PrivateBus : SessionBus {
    explicit PrivateBus(const QString &socketDirectory)
        : SessionBus(socketDirectory, QStringLiteral("meridane-tray-test"), startTimeout)
    {
    }
    QDBusMessage call(const QDBusMessage &message) const
    {
        return CallTurningEvents(connection(), message, answerTimeout);
    }
};

using Watcher = StatusNotifierWatcher;

struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};

// a(iiay), as in IconPixmap and in the second member of ToolTip.
QList<Pixmap> readPixmaps(const QDBusArgument &argument)
{
    QList<Pixmap> result;
    argument.beginArray();
    while (!argument.atEnd()) {
        Pixmap pixmap;
        argument.beginStructure();
        argument >> pixmap.width >> pixmap.height >> pixmap.argb;
        argument.endStructure();
        result << pixmap;
    }
    argument.endArray();
    return result;
}

struct ToolTip {
    QString iconName;
    QList<Pixmap> pixmaps;
    QString title;
    QString text;
};

ToolTip readToolTip(const QDBusArgument &argument)
{
    ToolTip result;
    argument.beginStructure();
    argument >> result.iconName;
    result.pixmaps = readPixmaps(argument);
    argument >> result.title >> result.text;
    argument.endStructure();
    return result;
}

// One entry of a com.canonical.dbusmenu layout, (ia{sv}av), with what lies under it.
struct MenuEntry {
    int id = 0;
    QVariantMap properties;
    QList<MenuEntry> children;

    // The label as the user reads it: without the mnemonic marks.
    QString label() const
    {
        return properties.value(QStringLiteral("label")).toString().remove(QLatin1Char('_'));
    }
};

MenuEntry readMenuEntry(const QDBusArgument &argument)
{
    MenuEntry entry;
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        entry.children << readMenuEntry(child.variant().value<QDBusArgument>());
    }
    argument.endArray();
    argument.endStructure();
    return entry;
}

const MenuEntry *findEntry(const MenuEntry &root, const QString &label)
{
    if (root.label() == label)
        return &root;
    for (const MenuEntry &child : root.children)
        if (const MenuEntry *found = findEntry(child, label))
            return found;
    return nullptr;
}

// A scratch home for one run of the program: a working directory with its side files, and
// folders for its settings, its runtime files and a bus socket.
struct ProgramHome {
    ProgramHome()
    {
        work.copyProgramData();
        QVERIFY(root.isValid());
        for (const char *name : {"config", "runtime", "bus"})
            QVERIFY(QDir(root.path()).mkdir(QString::fromLatin1(name)));
        QVERIFY(QFile::setPermissions(path("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString workingDirectory() const { return work.filePath(QStringLiteral(".")); }
    QString path(const char *name) const { return root.filePath(QString::fromLatin1(name)); }

    // What the program sees: this display, this bus (or none that answers), no desktop
    // settings of the machine running the test.
    QProcessEnvironment environment(const QString &display, const QString &busAddress) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   busAddress.isEmpty()
                       ? QStringLiteral("unix:path=") + path("bus") + QStringLiteral("/none")
                       : busAddress);
        for (const char *name :
             {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DESKTOP_SESSION",
              "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "QT_QPA_PLATFORMTHEME", "XAUTHORITY"})
            env.remove(QString::fromLatin1(name));
        return env;
    }

    ScratchDirectory work;
    QTemporaryDir root;
};

QString programBinary()
{
    return qEnvironmentVariable("MERIDANE_BINARY");
}

// An XEmbed tray (trayer) in a panel at the bottom right of the display; false when it shows
// no panel.
bool startTrayer(Child &tray, const ProgramHome &home, const VirtualDisplay &display)
{
    const QString trayer = FindTool("trayer");
    if (trayer.isEmpty()) {
        qWarning("trayer is needed (package trayer)");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + home.path("bus") + QStringLiteral("/none"));
    const QStringList arguments = {QStringLiteral("--edge"),      QStringLiteral("bottom"),
                                   QStringLiteral("--align"),     QStringLiteral("right"),
                                   QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                                   QStringLiteral("--width"),     QStringLiteral("120"),
                                   QStringLiteral("--height"),    QStringLiteral("32")};
    if (!tray.start(trayer, arguments, environment))
        return false;
    // trayer's panel is up once it shows on the screen.
    return WaitFor([&] { return display.showsWindowOf(tray.pid()) || !tray.running(); },
                   startTimeout) &&
           tray.running();
}

// The program on the display, with no bus that answers; its window, once it shows one.
xcb_window_t startShown(Child &program, const ProgramHome &home, const VirtualDisplay &display)
{
    if (!program.start(programBinary(), {}, home.environment(display.name(), QString()),
                       home.workingDirectory(), true))
        return XCB_WINDOW_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
    WaitFor([&] { return (window = display.windowOf(program.pid())) || !program.running(); },
            startTimeout);
    return window;
}
} // namespace

class TrayHostsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void iconDocksInXEmbedTray_data();
    void iconDocksInXEmbedTray();
    void itemRegistersWithStatusNotifierWatcher();
    void iconNameKeepsTimeWhileIconified();
    void clickOnTheDockedIconRestores();
};

void TrayHostsTest::initTestCase()
{
    QVERIFY2(QFile::exists(programBinary()), "MERIDANE_BINARY must name the built program");
}

void TrayHostsTest::iconDocksInXEmbedTray_data()
{
    QTest::addColumn<bool>("trayFirst");
    QTest::newRow("tray running before the program") << true;
    QTest::newRow("tray started after the program") << false;
}

void TrayHostsTest::iconDocksInXEmbedTray()
{
    QFETCH(bool, trayFirst);
    ProgramHome home;
    VirtualDisplay display;
    if (QTest::currentTestFailed())
        return;
    const auto startTray = [&](Child &tray) {
        QVERIFY2(startTrayer(tray, home, display), "trayer showed no panel");
    };

    Child tray;
    if (trayFirst) {
        startTray(tray);
        if (QTest::currentTestFailed())
            return;
    }

    Child program;
    QVERIFY(program.start(programBinary(), {}, home.environment(display.name(), QString()),
                          home.workingDirectory(), true));
    QVERIFY2(WaitFor([&] { return display.showsWindowOf(program.pid()) || !program.running(); },
                     startTimeout),
             "the program showed no window");
    QVERIFY2(program.running(), "the program ended at start");

    if (!trayFirst) {
        startTray(tray);
        if (QTest::currentTestFailed())
            return;
    }

    QVERIFY2(
        WaitFor([&] { return display.dockedIcon(tray.pid(), program.pid()) != XCB_WINDOW_NONE; },
                startTimeout),
        "no icon of the program docked in the tray");

    // The panel goes away and another one takes its place: the icon moves in again.
    tray.stop();
    Child secondTray;
    startTray(secondTray);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(
        WaitFor(
            [&] { return display.dockedIcon(secondTray.pid(), program.pid()) != XCB_WINDOW_NONE; },
            startTimeout),
        "the icon did not dock in the tray that came next");
    QVERIFY(program.running());
}

void TrayHostsTest::itemRegistersWithStatusNotifierWatcher()
{
    ProgramHome home;
    VirtualDisplay display;
    if (QTest::currentTestFailed())
        return;
    PrivateBus bus(home.path("bus"));
    if (QTest::currentTestFailed())
        return;

    Watcher watcher;
    QDBusConnection connection = bus.connection();
    QVERIFY(watcher.serveOn(connection));

    Child program;
    QVERIFY(program.start(programBinary(), {}, home.environment(display.name(), bus.address()),
                          home.workingDirectory(), true));
    QVERIFY2(WaitFor([&] { return !watcher.items.isEmpty() || !program.running(); }, startTimeout),
             "the program registered no item with the watcher");
    QVERIFY2(program.running(), "the program ended at start");
    QCOMPARE(watcher.items.size(), 1);
    const Watcher::Item item = watcher.items.first();

    // The item is served by the program itself.
    const QDBusReply<uint> owner = connection.interface()->servicePid(item.service);
    QVERIFY2(owner.isValid(), qPrintable(owner.error().message()));
    QCOMPARE(qint64(owner.value()), program.pid());

    const auto property = [&](const char *name) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            item.service, item.path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QString::fromLatin1(name);
        const QDBusMessage reply = bus.call(get);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            qWarning("%s: %s", name, qPrintable(reply.errorMessage()));
            return QVariant();
        }
        return reply.arguments().first().value<QDBusVariant>().variant();
    };

    QCOMPARE(property("Status").toString(), QStringLiteral("Active"));

    // Its hint is the clock, then one line for each of the six zone clocks, and it keeps time.
    const QRegularExpression hint(QStringLiteral("^Meridane - [ \\d]\\d:\\d\\d:\\d\\d"
                                                 "(\\n[^\\n]+: \\d?\\d:\\d\\d:\\d\\d(am|pm)?"
                                                 "(, (next|previous) day)?){6}$"));
    const auto toolTipText = [&] {
        return readToolTip(property("ToolTip").value<QDBusArgument>()).title; // what hosts show
    };
    QString shown;
    QVERIFY2(WaitFor([&] { return (shown = toolTipText()).contains(hint); }, answerTimeout),
             qPrintable(shown));
    const QString firstHint = shown;
    QVERIFY2(WaitFor([&] { return (shown = toolTipText()) != firstHint; }, answerTimeout),
             "the hint stopped at " + firstHint.toUtf8());
    QVERIFY2(shown.contains(hint), qPrintable(shown));

    // Its picture: pixels of its own, or the name of a themed icon.
    const QList<Pixmap> pixmaps = readPixmaps(property("IconPixmap").value<QDBusArgument>());
    const QString iconName = property("IconName").toString();
    QVERIFY2(!pixmaps.isEmpty() || !iconName.isEmpty(), "the item shows no picture");
    for (const Pixmap &pixmap : pixmaps) {
        QVERIFY(pixmap.width > 0 && pixmap.height > 0);
        QCOMPARE(pixmap.argb.size(), qsizetype(pixmap.width) * pixmap.height * 4);
    }
    if (!pixmaps.isEmpty()) {
        const QByteArray &argb = pixmaps.first().argb;
        QVERIFY2(argb.count(argb.at(0)) < argb.size(), "the picture is one flat colour");
    }

    // The desktop's watcher goes away and comes back (a panel restarting): the item
    // registers again.
    QVERIFY(connection.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    QTest::qWait(300);
    QVERIFY(connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    QVERIFY2(WaitFor([&] { return watcher.items.size() > 1; }, answerTimeout),
             "the item did not register with the watcher that came back");
    QCOMPARE(watcher.items.size(), 2);
    QCOMPARE(watcher.items.last().service, item.service);

    // Its menu: Restore and Close, and Close ends the program the ordinary way.
    const QDBusObjectPath menuPath = property("Menu").value<QDBusObjectPath>();
    QVERIFY(!menuPath.path().isEmpty() && menuPath.path() != QLatin1String("/"));
    QDBusMessage getLayout = QDBusMessage::createMethodCall(
        item.service, menuPath.path(), QStringLiteral("com.canonical.dbusmenu"),
        QStringLiteral("GetLayout"));
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage layout = bus.call(getLayout);
    QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
    QCOMPARE(layout.arguments().size(), 2);
    const MenuEntry menu = readMenuEntry(layout.arguments().at(1).value<QDBusArgument>());
    QVERIFY(findEntry(menu, QStringLiteral("Restore")));
    const MenuEntry *close = findEntry(menu, QStringLiteral("Close"));
    QVERIFY(close);

    QDBusMessage click = QDBusMessage::createMethodCall(item.service, menuPath.path(),
                                                        QStringLiteral("com.canonical.dbusmenu"),
                                                        QStringLiteral("Event"));
    click << close->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString()))
          << 0u;
    QCOMPARE(bus.call(click).type(), QDBusMessage::ReplyMessage);
    QVERIFY2(WaitFor([&] { return !program.running(); }, startTimeout),
             "Close left the program running");
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

// With no tray to go to, an iconified window keeps its clock in its icon name, which the
// window manager shows in its place. The name must reach the X server each second, not
// when something else next wakes the program's connection.
void TrayHostsTest::iconNameKeepsTimeWhileIconified()
{
    ProgramHome home;
    VirtualDisplay display;
    if (QTest::currentTestFailed())
        return;
    Child program;
    const xcb_window_t window = startShown(program, home, display);
    QVERIFY2(program.running(), "the program ended at start");
    QVERIFY2(window != XCB_WINDOW_NONE, "the program showed no window");
    display.iconify(window);

    // The seconds of the day, in 12 hours, of a name "Meridane - h:mm:ss" (12- or 24-hour).
    const QRegularExpression clock(QStringLiteral("^Meridane - \\D*(\\d?\\d):(\\d\\d):(\\d\\d)"));
    const auto shownSeconds = [&](const QByteArray &name) {
        const QRegularExpressionMatch match = clock.match(QString::fromUtf8(name));
        if (!match.hasMatch())
            return -1;
        return (match.captured(1).toInt() % 12) * 3600 + match.captured(2).toInt() * 60 +
               match.captured(3).toInt();
    };
    const xcb_atom_t iconName = display.atom("_NET_WM_ICON_NAME");
    const auto readName = [&] { return display.property(window, iconName).value_or(QByteArray()); };

    // Each reading over a few seconds shows this second or the one before, and the name
    // moves on with the clock.
    QTest::qWait(1500);
    QSet<QByteArray> names;
    for (int reading = 0; reading < 16; ++reading) {
        const QByteArray name = readName();
        const int now = QTime::currentTime().msecsSinceStartOfDay() / 1000 % 43200;
        const int shown = shownSeconds(name);
        QVERIFY2(shown >= 0, name.constData());
        const int behind = (now - shown + 43200) % 43200;
        QVERIFY2(behind <= 2 || behind == 43199,
                 qPrintable(QStringLiteral("%1 read at %2: %3 s behind")
                                .arg(QString::fromUtf8(name),
                                     QTime::currentTime().toString(QStringLiteral("hh:mm:ss")))
                                .arg(behind)));
        names.insert(name);
        QTest::qWait(250);
    }
    QVERIFY2(names.size() >= 3, qPrintable(QString::number(names.size())));
    QVERIFY(program.running());
}

// The user clicks the icon docked in an XEmbed tray: one click brings the window back from
// the tray, and so does a double-click, whose second click must not send it away again.
void TrayHostsTest::clickOnTheDockedIconRestores()
{
    const QString xdotool = FindTool("xdotool");
    if (xdotool.isEmpty())
        QSKIP("xdotool is needed to click the icon (package xdotool)");

    ProgramHome home;
    VirtualDisplay display;
    if (QTest::currentTestFailed())
        return;
    Child tray;
    QVERIFY2(startTrayer(tray, home, display), "trayer showed no panel");
    Child program;
    const xcb_window_t window = startShown(program, home, display);
    QVERIFY2(window != XCB_WINDOW_NONE, "the program showed no window");
    xcb_window_t icon = XCB_WINDOW_NONE;
    QVERIFY2(WaitFor([&] { return (icon = display.dockedIcon(tray.pid(), program.pid())); },
                     startTimeout),
             "no icon of the program docked in the tray");

    const auto click = [&](int count) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        tool.setProcessEnvironment(environment);
        tool.start(xdotool,
                   {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(icon),
                    QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("click"),
                    QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
                    QStringLiteral("80"), QStringLiteral("1")});
        return tool.waitForFinished(answerTimeout) && tool.exitCode() == 0;
    };
    for (const int clicks : {1, 2}) {
        // There is no window manager: the test plays its part, and gives the program the time
        // to read each state, as it reads the property when it hears of the change.
        display.markNormal(window);
        QTest::qWait(500);
        display.iconify(window);
        QVERIFY(!display.viewable(window));
        QVERIFY2(click(clicks), "xdotool could not click the icon");
        QVERIFY2(WaitFor([&] { return display.viewable(window); }, answerTimeout),
                 qPrintable(QStringLiteral("%1 click(s) left the window away").arg(clicks)));
        // Whatever the clicks' last event was, the window stays.
        QTest::qWait(600);
        QVERIFY2(
            display.viewable(window),
            qPrintable(QStringLiteral("%1 click(s) restored the window, then hid it").arg(clicks)));
    }
    QVERIFY(program.running());
}

QTEST_MAIN(TrayHostsTest)
#include "tst_trayhosts.moc"
