#include "QueryExchange.h"
#include "TimeProtocolServer.h"

#include <QTest>
#include <mutex>

using namespace std::chrono_literals;
using Mode = TimeProtocolServer::Mode;

namespace
{
constexpr quint32 millennium = 3155673600u; // BC 17 C2 00: 2000-01-01 00:00:00 UTC
constexpr qint64 y2k = 946684800;

using Recorder = SynchRecorder;

// A PC clock whose millisecond counter reads the given values one after the other, as
// around a receive that took as long as the test says.
class SteppingTicks final : public TimeSource
{
public:
    SteppingTicks(const FakeTimeSource &clock, QList<quint32> ticks)
        : m_clock(clock), m_ticks(std::move(ticks))
    {
    }
    ClockReading now() const override { return m_clock.now(); }
    quint32 tickCount() const override
    {
        std::lock_guard lock(m_mutex);
        return m_ticks.size() > 1 ? m_ticks.takeFirst() : m_ticks.first();
    }

private:
    const FakeTimeSource &m_clock;
    mutable std::mutex m_mutex;
    mutable QList<quint32> m_ticks;
};

// Time Protocol servers on one port.
struct Exchange : QueryExchange {
    Recorder run(const QStringList &hosts, int selected, quint16 port,
                 const TimeSource *clock = nullptr, SynchOrigin origin = SynchOrigin::User)
    {
        return QueryExchange::run(ServersOf(hosts), selected, {port, NtpPort}, origin, clock);
    }
};

const QString refused =
    QStringLiteral("Socket call failed Winsock code #10061 conn refused by host");
const QString notFoundEmpty =
    QStringLiteral("Unable to resolve host name  Winsock code #11001 host not found");
} // namespace

// One exchange from start to end, run on the test's own thread against servers on
// 127.0.0.1, with every change it makes recorded in order.
class SynchThreadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
    }

    void successSetsTheClockThenReports();
    void clockIsLeftAloneWhenNotAllowed();
    void largeStepIsNeverSetByTheExchange_data();
    void largeStepIsNeverSetByTheExchange();
    void serverWithoutATimeEndsTheExchange_data();
    void serverWithoutATimeEndsTheExchange();
    void failedServersPassToTheNext_data();
    void failedServersPassToTheNext();
    void tenthOfThirtyTriesToTheEndAndLeavesTheFirstSelected();
    void noSelectionStartsWithTheEmptyName();
    void emptyListMakesOneAttempt();
    void latencyCorrectsTheTime_data();
    void latencyCorrectsTheTime();
    void longNamesAreTriedWhole();
};

void SynchThreadTest::successSetsTheClockThenReports()
{
    TimeProtocolServer server(Mode::Answer, millennium);
    Exchange exchange;
    exchange.pc.utc = QDateTime::fromSecsSinceEpoch(y2k - 3, Qt::UTC); // 3 s slow
    const Recorder r = exchange.run({QStringLiteral("127.0.0.1")}, 0, server.port());

    QCOMPARE(r.log, QStringList({"status Resolving host address", "tray on", "status Reading",
                                 "succeeded 127.0.0.1", "ended"}));
    QCOMPARE(r.reading.correctTime, y2k);
    QCOMPARE(r.reading.serverSince1900, qint64(millennium));
    QCOMPARE(r.reading.error, 3);
    QCOMPARE(exchange.setter.instants(), QList<qint64>{y2k});
}

void SynchThreadTest::clockIsLeftAloneWhenNotAllowed()
{
    TimeProtocolServer server(Mode::Answer, millennium);
    Exchange exchange;
    exchange.setPCClock = false;
    const Recorder r = exchange.run({QStringLiteral("127.0.0.1")}, 0, server.port());
    QVERIFY(r.log.contains(QStringLiteral("succeeded 127.0.0.1")));
    QVERIFY(r.step);
    QCOMPARE(*r.step, ClockStep::Leave);
    QVERIFY(exchange.setter.instants().isEmpty());
}

void SynchThreadTest::largeStepIsNeverSetByTheExchange_data()
{
    QTest::addColumn<qint64>("pc");
    QTest::addColumn<SynchOrigin>("origin");
    QTest::addColumn<ClockStep>("step");

    QTest::newRow("1000 s, automatic: set")
        << y2k - 1000 << SynchOrigin::Automatic << ClockStep::Set;
    QTest::newRow("1001 s, asked for: left to the window")
        << y2k - 1001 << SynchOrigin::User << ClockStep::Ask;
    QTest::newRow("1001 s fast, automatic: skipped")
        << y2k + 1001 << SynchOrigin::Automatic << ClockStep::Skip;
}

void SynchThreadTest::largeStepIsNeverSetByTheExchange()
{
    QFETCH(qint64, pc);
    QFETCH(SynchOrigin, origin);
    QFETCH(ClockStep, step);
    TimeProtocolServer server(Mode::Answer, millennium);
    Exchange exchange;
    exchange.pc.utc = QDateTime::fromSecsSinceEpoch(pc, Qt::UTC);
    const Recorder r =
        exchange.run({QStringLiteral("127.0.0.1")}, 0, server.port(), nullptr, origin);

    // Reported as any success: the window shows the results whatever becomes of the clock.
    QCOMPARE(r.log, QStringList({"status Resolving host address", "tray on", "status Reading",
                                 "succeeded 127.0.0.1", "ended"}));
    QVERIFY(r.step);
    QCOMPARE(*r.step, step);
    QCOMPARE(r.reading.correctTime, y2k);
    const QList<qint64> set = step == ClockStep::Set ? QList<qint64>{y2k} : QList<qint64>{};
    QCOMPARE(exchange.setter.instants(), set);
}

void SynchThreadTest::serverWithoutATimeEndsTheExchange_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("four zero bytes") << int(Mode::Zeros);
    QTest::newRow("closes at once") << int(Mode::CloseAtOnce);
    QTest::newRow("three bytes") << int(Mode::ThreeBytes);
}

void SynchThreadTest::serverWithoutATimeEndsTheExchange()
{
    QFETCH(int, mode);
    TimeProtocolServer server(Mode(mode), millennium);
    Exchange exchange;
    // The second entry would answer, but a server that answered at all ends the exchange.
    const Recorder r =
        exchange.run({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")}, 0, server.port());
    QCOMPARE(r.log, QStringList({"status Resolving host address", "tray on", "status Reading",
                                 "status Time from 127.0.0.1 didn't come in..", "ended"}));
    QCOMPARE(server.connections(), 1);
    QVERIFY(exchange.setter.instants().isEmpty());
}

void SynchThreadTest::failedServersPassToTheNext_data()
{
    QTest::addColumn<QString>("firstHost");
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<QStringList>("firstTry");

    // A name with an empty label: the resolver library turns it down without asking a
    // name server, so the answer is the same on a machine without one.
    QTest::newRow("name not resolved")
        << "nonexistent..invalid" << int(Mode::Answer)
        << QStringList{"status Unable to resolve host name nonexistent..invalid Winsock code "
                       "#11001 host not found"};
    QTest::newRow("silent server: receive times out")
        << "127.0.0.1" << int(Mode::NeverAnswer)
        << QStringList{"status Reading", "status Recv 10060; service probably not running"};
}

void SynchThreadTest::failedServersPassToTheNext()
{
    QFETCH(QString, firstHost);
    QFETCH(int, firstMode);
    QFETCH(QStringList, firstTry);
    TimeProtocolServer server({Mode(firstMode), Mode::Answer}, millennium);
    Exchange exchange;
    const Recorder r = exchange.run({firstHost, QStringLiteral("localhost")}, 0, server.port());

    const QStringList expected =
        QStringList{"status Resolving host address", "tray on"} + firstTry +
        QStringList{"select 1", "status Reading", "succeeded localhost", "ended"};
    QCOMPARE(r.log, expected);
}

void SynchThreadTest::tenthOfThirtyTriesToTheEndAndLeavesTheFirstSelected()
{
    RefusingPort refusing;
    Exchange exchange;
    const Recorder r =
        exchange.run(QStringList(30, QStringLiteral("127.0.0.1")), 9, refusing.port());

    QStringList expected{QStringLiteral("Resolving host address")};
    for (int i = 9; i < 30; ++i)
        expected << refused;
    QCOMPARE(r.statuses(), expected);
    QList<int> moves;
    for (int i = 10; i < 30; ++i)
        moves << i;
    moves << 0;
    QCOMPARE(r.selections(), moves);
    QCOMPARE(r.log.last(), QStringLiteral("ended"));
}

void SynchThreadTest::noSelectionStartsWithTheEmptyName()
{
    TimeProtocolServer server(Mode::Answer, millennium);
    Exchange exchange;
    const Recorder r = exchange.run({QStringLiteral("127.0.0.1")}, -1, server.port());
    QCOMPARE(r.log,
             QStringList({"status Resolving host address", "tray on", "status " + notFoundEmpty,
                          "select 0", "status Reading", "succeeded 127.0.0.1", "ended"}));
}

void SynchThreadTest::emptyListMakesOneAttempt()
{
    Exchange exchange;
    const Recorder r = exchange.run({}, -1, 37);
    QCOMPARE(r.log, QStringList({"status Resolving host address", "tray on",
                                 "status " + notFoundEmpty, "select -1", "ended"}));
}

void SynchThreadTest::latencyCorrectsTheTime_data()
{
    QTest::addColumn<quint32>("before");
    QTest::addColumn<quint32>("after");
    QTest::addColumn<quint32>("latency");
    QTest::addColumn<qint64>("correctTime");

    QTest::newRow("2500 ms adds a second") << 500u << 3000u << 1250u << y2k + 1;
    QTest::newRow("1999 ms adds nothing") << 500u << 2499u << 999u << y2k;
    QTest::newRow("across the counter's wrap") << 0xFFFFFC18u << 1500u << 1250u << y2k + 1;
}

void SynchThreadTest::latencyCorrectsTheTime()
{
    QFETCH(quint32, before);
    QFETCH(quint32, after);
    QFETCH(quint32, latency);
    QFETCH(qint64, correctTime);
    TimeProtocolServer server(Mode::Answer, millennium);
    Exchange exchange;
    const SteppingTicks ticks(exchange.pc, {before, after});
    const Recorder r = exchange.run({QStringLiteral("127.0.0.1")}, 0, server.port(), &ticks);
    QCOMPARE(r.reading.latencyMs, latency);
    QCOMPARE(r.reading.correctTime, correctTime);
    QCOMPARE(exchange.setter.instants(), QList<qint64>{correctTime});
}

void SynchThreadTest::longNamesAreTriedWhole()
{
    // Far past the 119 characters a name was once cut to; the whole name is looked up
    // and shown. Its 200-character label is more than a DNS name may hold, so the lookup
    // ends on this machine.
    const QString name = QString(200, QLatin1Char('a')) + QStringLiteral(".invalid");
    Exchange exchange;
    const Recorder r = exchange.run({name}, 0, 37);
    QCOMPARE(r.statuses().size(), 2);
    QVERIFY2(r.statuses().at(1).startsWith(QStringLiteral("Unable to resolve host name ") + name +
                                           QLatin1Char(' ')),
             qPrintable(r.statuses().at(1)));
}

QTEST_GUILESS_MAIN(SynchThreadTest)
#include "tst_synchthread.moc"
