#include "FakeClockSetter.h"
#include "FakeTimeSource.h"
#include "SynchRecorder.h"
#include "base/Cancellation.h"
#include "nettime/ClockStep.h"
#include "nettime/SynchThread.h"
#include "nettime/TimeProtocol.h"

#include <QTest>

namespace
{
constexpr qint64 y2k = 946684800; // 2000-01-01 00:00:00 UTC
constexpr quint32 millennium = 3155673600u;

// A way of asking that answers as the test says, and remembers whom it was asked.
class FakeQuery final : public TimeQuery
{
public:
    // The outcomes of the questions in turn, by a letter each: 'a' answers (the Time
    // Protocol's millennium reply against the PC clock), 'f' fails, 'e' answers without a
    // time, 'c' is cancelled. The last one repeats.
    FakeQuery(QString name, QString script, QStringList *asked)
        : m_name(std::move(name)), m_script(std::move(script)), m_asked(asked)
    {
    }

    QueryOutcome ask(const QString &host, const QueryStatus &status) override
    {
        m_asked->append(m_name + QLatin1Char(' ') + host);
        status(m_name + QStringLiteral(" asking ") + host);
        const QChar next = m_script.size() > 1 ? m_script.front() : m_script.back();
        if (m_script.size() > 1)
            m_script.remove(0, 1);
        if (cancelling)
            cancelling->raise();
        switch (next.toLatin1()) {
        case 'a':
            return QueryOutcome::answered(reading);
        case 'e':
            return QueryOutcome::failed(QStringLiteral("no time"), QStringLiteral("note"), true);
        case 'c':
            return QueryOutcome::cancelled();
        default:
            return QueryOutcome::failed(m_name + QStringLiteral(" failed ") + host,
                                        QStringLiteral("note ") + host);
        }
    }

    TimeReading reading = ReadServerTime(millennium, 0, y2k - 3);
    Cancellation *cancelling = nullptr; // raised while the question is out

private:
    QString m_name;
    QString m_script;
    QStringList *m_asked;
};

QList<ServerEntry> servers(const QString &protocols)
{
    QList<ServerEntry> list;
    for (qsizetype i = 0; i < protocols.size(); ++i)
        list.append({QString(QChar(char16_t(u'a' + i))), protocols[i] == u's' ? ServerProtocol::Sntp
                                                                    : ServerProtocol::Time});
    return list;
}

// The two protocols' fake queries and a fake PC clock and setter around one exchange.
struct Loop {
    Loop(const QString &timeScript, const QString &sntpScript)
        : time(QStringLiteral("time"), timeScript, &asked),
          sntp(QStringLiteral("sntp"), sntpScript, &asked)
    {
        pc.utc = QDateTime::fromSecsSinceEpoch(y2k - 3, Qt::UTC);
    }

    SynchRecorder run(const QList<ServerEntry> &list, int selected,
                      SynchOrigin origin = SynchOrigin::User, bool withSntp = true)
    {
        TimeQueries queries{{ServerProtocol::Time, &time}};
        if (withSntp)
            queries.insert(ServerProtocol::Sntp, &sntp);
        const SynchContext context{pc, &setter, &setPCClock, &cancel};
        SynchRecorder recorder;
        SynchThread({list, selected, origin}, queries, context, recorder);
        return recorder;
    }

    QStringList asked;
    FakeQuery time;
    FakeQuery sntp;
    FakeTimeSource pc;
    FakeClockSetter setter;
    std::atomic<bool> setPCClock{true};
    Cancellation cancel;
};
} // namespace

// The loop of one exchange over the server list, with fake queries: which server is asked
// by which protocol and in what order, what a cancel stops, and what becomes of the clock.
class SynchLoopTest : public QObject
{
    Q_OBJECT
private slots:
    void serversAreAskedInOrderByTheirProtocol_data();
    void serversAreAskedInOrderByTheirProtocol();
    void cancelReportsNothingMore_data();
    void cancelReportsNothingMore();
    void clockStepRule_data();
    void clockStepRule();
    void clockIsSetAsFinelyAsTheReplyKnows();
};

void SynchLoopTest::serversAreAskedInOrderByTheirProtocol_data()
{
    QTest::addColumn<QString>("protocols"); // t or s per entry, named a, b, c, ...
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("timeScript");
    QTest::addColumn<QString>("sntpScript");
    QTest::addColumn<bool>("withSntp");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QList<int>>("selections");
    QTest::addColumn<QString>("succeeded"); // empty: none did

    QTest::newRow("each entry by its own protocol")
        << "tsts" << 0 << "f" << "fa" << true << QStringList{"time a", "sntp b", "time c", "sntp d"}
        << QList<int>{1, 2, 3} << "d";
    QTest::newRow("from the selection to the end, then the first is left selected")
        << "ttst" << 2 << "f" << "f" << true << QStringList{"sntp c", "time d"}
        << QList<int>{3, 0} << "";
    QTest::newRow("the first answer ends the run")
        << "tst" << 0 << "a" << "a" << true << QStringList{"time a"} << QList<int>{} << "a";
    QTest::newRow("an answer without a time ends the run")
        << "stt" << 0 << "a" << "e" << true << QStringList{"sntp a"} << QList<int>{} << "";
    QTest::newRow("no selection asks the empty name first")
        << "st" << -1 << "fa" << "f" << true << QStringList{"time ", "sntp a", "time b"}
        << QList<int>{0, 1} << "b";
    QTest::newRow("a selection past the end is none")
        << "t" << 5 << "fa" << "f" << true << QStringList{"time ", "time a"} << QList<int>{0}
        << "a";
    QTest::newRow("empty list: one attempt") << "" << -1 << "f" << "f" << true
                                             << QStringList{"time "} << QList<int>{-1} << "";
    QTest::newRow("a protocol without a query is asked as the Time Protocol")
        << "st" << 0 << "fa" << "a" << false << QStringList{"time a", "time b"} << QList<int>{1}
        << "b";
}

void SynchLoopTest::serversAreAskedInOrderByTheirProtocol()
{
    QFETCH(QString, protocols);
    QFETCH(int, selected);
    QFETCH(QString, timeScript);
    QFETCH(QString, sntpScript);
    QFETCH(bool, withSntp);
    QFETCH(QStringList, asked);
    QFETCH(QList<int>, selections);
    QFETCH(QString, succeeded);

    Loop loop(timeScript, sntpScript);
    const SynchRecorder r = loop.run(servers(protocols), selected, SynchOrigin::User, withSntp);
    QCOMPARE(loop.asked, asked);
    QCOMPARE(r.selections(), selections);
    QCOMPARE(r.log.mid(0, 2), QStringList({"status Resolving host address", "tray on"}));
    QCOMPARE(r.log.last(), QStringLiteral("ended"));
    QCOMPARE(r.log.contains(QStringLiteral("succeeded ") + succeeded), !succeeded.isEmpty());
    QCOMPARE(loop.setter.instants().size(), succeeded.isEmpty() ? 0 : 1);
    // Each failure shows its status, then its words, before the next server is selected.
    int failures = 0;
    for (qsizetype i = 0; i < r.log.size(); ++i) {
        if (!r.log[i].contains(QLatin1String(" failed ")))
            continue;
        ++failures;
        if (i + 1 < r.log.size())
            QVERIFY2(r.log[i + 1].startsWith(QLatin1String("select ")), qPrintable(r.log[i + 1]));
    }
    QCOMPARE(r.failures.size(), failures + (r.log.contains(QStringLiteral("status no time"))));
}

void SynchLoopTest::cancelReportsNothingMore_data()
{
    QTest::addColumn<QString>("timeScript");
    QTest::addColumn<bool>("raisedDuringQuestion");
    QTest::addColumn<QStringList>("log");

    const QStringList start{"status Resolving host address", "tray on"};
    QTest::newRow("the query was cancelled")
        << "fc" << false
        << start + QStringList{"status time asking a", "status time failed a", "select 1",
                               "status time asking b"};
    // A question that still failed or answered as the window closed is not reported, and
    // the clock is left as it was.
    QTest::newRow("a failure as the cancel came")
        << "f" << true << start + QStringList{"status time asking a"};
    QTest::newRow("an answer as the cancel came")
        << "a" << true << start + QStringList{"status time asking a"};
}

void SynchLoopTest::cancelReportsNothingMore()
{
    QFETCH(QString, timeScript);
    QFETCH(bool, raisedDuringQuestion);
    QFETCH(QStringList, log);

    Loop loop(timeScript, QStringLiteral("a"));
    if (raisedDuringQuestion)
        loop.time.cancelling = &loop.cancel;
    const SynchRecorder r = loop.run(servers(QStringLiteral("ttt")), 0);
    QCOMPARE(r.log, log);
    QVERIFY(r.failures.size() <= 1);
    QVERIFY(!r.step);
    QVERIFY(loop.setter.instants().isEmpty());
}

void SynchLoopTest::clockStepRule_data()
{
    QTest::addColumn<qint64>("stepMs");
    QTest::addColumn<bool>("setPCClock");
    QTest::addColumn<SynchOrigin>("origin");
    QTest::addColumn<bool>("service");
    QTest::addColumn<ClockStep>("step");

    const auto automatic = SynchOrigin::Automatic;
    const auto user = SynchOrigin::User;
    QTest::newRow("right") << 0LL << true << automatic << false << ClockStep::Set;
    QTest::newRow("999 s behind the server") << 999000LL << true << user << false
                                             << ClockStep::Set;
    QTest::newRow("1000 s exactly: set") << 1000000LL << true << automatic << false
                                         << ClockStep::Set;
    QTest::newRow("1000 s ahead of the server: set") << -1000000LL << true << user << false
                                                     << ClockStep::Set;
    QTest::newRow("1000.001 s ahead, automatic: skipped") << 1000001LL << true << automatic
                                                          << false << ClockStep::Skip;
    QTest::newRow("1000.001 s behind, asked for") << -1000001LL << true << user << false
                                                  << ClockStep::Ask;
    QTest::newRow("1001 s behind, automatic: skipped") << 1001000LL << true << automatic
                                                       << false << ClockStep::Skip;
    QTest::newRow("1001 s ahead, asked for") << -1001000LL << true << user << false
                                             << ClockStep::Ask;
    QTest::newRow("small step, clock not to be set") << 3000LL << false << user << false
                                                     << ClockStep::Leave;
    QTest::newRow("large step, clock not to be set") << 288944895000LL << false << user << false
                                                     << ClockStep::Leave;
    QTest::newRow("not allowed, whatever the service") << 5LL << false << user << true
                                                       << ClockStep::Leave;
    QTest::newRow("daemon keeps the clock, automatic: measured only")
        << 5LL << true << automatic << true << ClockStep::MeasureOnly;
    QTest::newRow("daemon keeps the clock, asked for") << 5LL << true << user << true
                                                       << ClockStep::AskBesideService;
    QTest::newRow("daemon and a large step, asked for") << 2000000000LL << true << user << true
                                                        << ClockStep::AskBesideService;
}

// The rule, and the loop that takes it: the clock is set only on Set, and every step is
// reported with the answer.
void SynchLoopTest::clockStepRule()
{
    QFETCH(qint64, stepMs);
    QFETCH(bool, setPCClock);
    QFETCH(SynchOrigin, origin);
    QFETCH(bool, service);
    QFETCH(ClockStep, step);
    QCOMPARE(DecideClockStepMs(stepMs, setPCClock, origin, service), step);

    Loop loop(QStringLiteral("a"), QStringLiteral("a"));
    loop.time.reading.errorMs = stepMs;
    loop.setPCClock = setPCClock;
    TimeServiceState state;
    state.known = true;
    state.ntp = service;
    loop.setter.setTimeService(state);
    const SynchRecorder r = loop.run(servers(QStringLiteral("t")), 0, origin);
    QVERIFY(r.step);
    QCOMPARE(*r.step, step);
    QVERIFY(r.service);
    QCOMPARE(r.service->keepsClock(), service);
    QCOMPARE(loop.setter.instants().size(), step == ClockStep::Set ? 1 : 0);
}

// The Time Protocol knows whole seconds: the clock goes to the second, however far into
// one the PC clock read. SNTP knows milliseconds, and its offset holds for the clock as it
// reads when it is set.
void SynchLoopTest::clockIsSetAsFinelyAsTheReplyKnows()
{
    Loop loop(QStringLiteral("a"), QStringLiteral("a"));
    loop.pc.utc = QDateTime::fromMSecsSinceEpoch((y2k - 3) * 1000 + 700, Qt::UTC);
    loop.time.reading = ReadServerTime(millennium, 0, y2k - 3, 700000000);
    loop.run(servers(QStringLiteral("t")), 0);
    QCOMPARE(loop.setter.instantsMs(), QList<qint64>{y2k * 1000});

    TimeReading sntp;
    sntp.resolutionMs = 1;
    sntp.offsetNs = 2500400000; // 2.5004 s ahead
    sntp.errorMs = 2500;
    loop.sntp.reading = sntp;
    loop.run(servers(QStringLiteral("s")), 0);
    QCOMPARE(loop.setter.instantsMs(),
             (QList<qint64>{y2k * 1000, (y2k - 3) * 1000 + 700 + 2500}));
}

QTEST_GUILESS_MAIN(SynchLoopTest)
#include "tst_synchloop.moc"
