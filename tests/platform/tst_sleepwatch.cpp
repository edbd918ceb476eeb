#include "ChildProcess.h"
#include "SessionBus.h"
#include "platform/LogindSleepWatch.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString python = QStringLiteral("/usr/bin/python3");
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString manager = QStringLiteral("org.freedesktop.login1.Manager");

// Every message Qt logs while one of these lives.
class LogCollector
{
public:
    LogCollector() { s_lines.clear(); m_previous = qInstallMessageHandler(collect); }
    ~LogCollector() { qInstallMessageHandler(m_previous); }
    LogCollector(const LogCollector &) = delete;
    LogCollector &operator=(const LogCollector &) = delete;
    QStringList lines() const { return s_lines; }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        s_lines << text;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Has the mock login manager send PrepareForSleep(`sleeping`) and waits for its answer.
void EmitPrepareForSleep(const QDBusConnection &bus, bool sleeping)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        login1, login1Path, QStringLiteral("org.freedesktop.DBus.Mock"),
        QStringLiteral("EmitSignal"));
    call << manager << QStringLiteral("PrepareForSleep") << QStringLiteral("b")
         << QVariantList{sleeping};
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}
} // namespace

// Hearing that the machine woke: from a mock login manager on a private bus, and nothing,
// quietly, where there is no bus or no login manager.
class SleepWatchTest : public QObject
{
    Q_OBJECT
private slots:
    void noBusStaysSilent();
    void wakeUpFromTheLoginManagerIsHeard();
};

void SleepWatchTest::noBusStaysSilent()
{
    // A system bus whose socket is not there, as on a build machine or in a container.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            QStringLiteral("unix:path=%1/none").arg(dir.path()).toLocal8Bit());
    LogCollector log;
    LogindSleepWatch systemWatch(QDBusConnection::systemBus());
    LogindSleepWatch noWatch(QDBusConnection(QStringLiteral("no such connection")));
    QVERIFY(!systemWatch.isWatching());
    QVERIFY(!noWatch.isWatching());
    QTest::qWait(50);
    QCOMPARE(log.lines(), QStringList{});
}

void SleepWatchTest::wakeUpFromTheLoginManagerIsHeard()
{
    if (QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import dbusmock")}) != 0)
        QSKIP("python3-dbusmock is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SessionBus bus(dir.path(), QStringLiteral("private"), 10000);
    if (QTest::currentTestFailed())
        return;

    // Watching a bus with no login manager on it yet: nothing heard, nothing said.
    LogCollector log;
    LogindSleepWatch watch(bus.connection());
    QVERIFY(watch.isWatching());
    QSignalSpy resumed(&watch, &SleepWatch::resumed);

    // The mock stands in for the login manager on the system bus, which is our private one.
    ChildProcess mock(10000);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address());
    QVERIFY(mock.start(python,
                       {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                        QStringLiteral("--template"), QStringLiteral("logind")},
                       environment));
    QDBusConnection connection = bus.connection();
    QVERIFY(WaitFor([&] { return connection.interface()->isServiceRegistered(login1); }, 10000));

    // Going to sleep is not waking; waking is heard once.
    EmitPrepareForSleep(connection, true);
    EmitPrepareForSleep(connection, false);
    QTRY_COMPARE(resumed.count(), 1);

    // The same signal from anyone else on the bus is not the login manager's.
    const QString otherName = QStringLiteral("other");
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), otherName);
    QVERIFY(other.isConnected());
    QDBusMessage spoof = QDBusMessage::createSignal(login1Path, manager,
                                                    QStringLiteral("PrepareForSleep"));
    spoof << false;
    QVERIFY(other.send(spoof));
    other.interface()->isServiceRegistered(login1); // a round trip: the signal has gone out
    EmitPrepareForSleep(connection, false);
    QTRY_COMPARE(resumed.count(), 2);
    QTest::qWait(50);
    QCOMPARE(resumed.count(), 2);
    QDBusConnection::disconnectFromBus(otherName);
    QCOMPARE(log.lines(), QStringList{});
}

QTEST_GUILESS_MAIN(SleepWatchTest)
#include "tst_sleepwatch.moc"
