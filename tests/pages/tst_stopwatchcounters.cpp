#include "pages/StopwatchCounters.h"

#include <QTest>

class StopwatchCountersTest : public QObject
{
    Q_OBJECT
private slots:
    void startsAtZero();
    void text_data();
    void text();
    void carriesAcrossTicks();
    void firstTickOnlyTakesAReading();
    void counterWrapIsPlainSubtraction();
    void restartCatchesUpTheStoppedInterval();
    void hugeElapsedCarriesIntoEveryField();
    void resetClearsEverything();
};

void StopwatchCountersTest::startsAtZero()
{
    const StopwatchCounters counters;
    QCOMPARE(counters.SWLastTick, 0u);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:00.000"));
    QCOMPARE(StopwatchCounters::ResetText(), QStringLiteral("0:00:00.000"));
}

// One reading, then one tick `elapsed` later; the whole total arrives in a single step, so
// every carry happens at once.
void StopwatchCountersTest::text_data()
{
    QTest::addColumn<quint32>("elapsed");
    QTest::addColumn<QString>("text");

    QTest::newRow("10 ms") << 10u << " 0:00:00.010";
    QTest::newRow("999 ms") << 999u << " 0:00:00.999";
    QTest::newRow("1000 ms carries") << 1000u << " 0:00:01.000";
    QTest::newRow("59.999 s") << 59999u << " 0:00:59.999";
    QTest::newRow("60 s carries twice") << 60000u << " 0:01:00.000";
    QTest::newRow("1 h 2 min 3 s 45 ms") << quint32(3723045) << " 1:02:03.045";
    QTest::newRow("12 h") << quint32(12 * 3600000) << "12:00:00.000";
    QTest::newRow("99 h 59 min 59.999 s") << quint32(100 * 3600000 - 1) << "99:59:59.999";
    QTest::newRow("100 h 7 ms") << quint32(100 * 3600000 + 7) << "100:00:00.007";
}

void StopwatchCountersTest::text()
{
    QFETCH(quint32, elapsed);

    StopwatchCounters counters;
    counters.Tick(5000);
    counters.Tick(5000 + elapsed);
    QTEST(counters.Text(), "text");
}

void StopwatchCountersTest::carriesAcrossTicks()
{
    StopwatchCounters counters;
    counters.Tick(1000);
    counters.Tick(1000 + 10500);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:10.500"));
    // 500 ms already there + 125300 ms: the milliseconds, seconds and minutes all carry.
    counters.Tick(1000 + 10500 + 125300);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:02:15.800"));
    QCOMPARE(counters.SWMinutes, 2);
    QCOMPARE(counters.SWSeconds, 15);
    QCOMPARE(counters.SWMilliseconds, 800);

    // Many small ticks add up to the same as one large one.
    StopwatchCounters stepped;
    quint32 now = 77;
    stepped.Tick(now);
    for (int i = 0; i < 3600; ++i)
        stepped.Tick(now += 1001);
    QCOMPARE(stepped.Text(), QStringLiteral(" 1:00:03.600"));
}

void StopwatchCountersTest::firstTickOnlyTakesAReading()
{
    StopwatchCounters counters;
    counters.Tick(123456);
    QCOMPARE(counters.SWLastTick, 123456u);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:00.000"));

    counters.Tick(123456 + 2500);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:02.500"));

    counters.Reset();
    counters.Tick(900000);
    QCOMPARE(counters.SWLastTick, 900000u);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:00.000"));
    counters.Tick(900040);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:00.040"));
}

void StopwatchCountersTest::counterWrapIsPlainSubtraction()
{
    StopwatchCounters counters;
    counters.Tick(4294967290u);
    counters.Tick(6);
    QCOMPARE(counters.SWMilliseconds, 12);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:00.012"));
    QCOMPARE(counters.SWLastTick, 6u);
}

void StopwatchCountersTest::restartCatchesUpTheStoppedInterval()
{
    // Stop and Start only stop and resume the ticks: the reading before the stop stays, so
    // the first tick afterwards adds the whole pause.
    StopwatchCounters counters;
    counters.Tick(40000);
    counters.Tick(40100);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:00.100"));
    counters.Tick(40100 + 30000);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:30.100"));
}

void StopwatchCountersTest::hugeElapsedCarriesIntoEveryField()
{
    // 4294967295 ms = 1193 h 2 min 47 s 295 ms.
    StopwatchCounters counters;
    counters.Tick(1);
    counters.Tick(0);
    QCOMPARE(counters.SWHours, 1193);
    QCOMPARE(counters.SWMinutes, 2);
    QCOMPARE(counters.SWSeconds, 47);
    QCOMPARE(counters.SWMilliseconds, 295);
    QCOMPARE(counters.Text(), QStringLiteral("1193:02:47.295"));

    // On top of a total that is one millisecond short of a full hour.
    StopwatchCounters nearly;
    nearly.SWHours = 7;
    nearly.SWMinutes = 59;
    nearly.SWSeconds = 59;
    nearly.SWMilliseconds = 999;
    nearly.Tick(10);
    nearly.Tick(9);
    QCOMPARE(nearly.Text(), QStringLiteral("1201:02:47.294"));
}

void StopwatchCountersTest::resetClearsEverything()
{
    StopwatchCounters counters;
    counters.Tick(10);
    counters.Tick(10 + 3723045);
    counters.Reset();
    QCOMPARE(counters.SWLastTick, 0u);
    QCOMPARE(counters.SWHours, 0);
    QCOMPARE(counters.SWMinutes, 0);
    QCOMPARE(counters.SWSeconds, 0);
    QCOMPARE(counters.SWMilliseconds, 0);
    QCOMPARE(counters.Text(), QStringLiteral(" 0:00:00.000"));
}

QTEST_APPLESS_MAIN(StopwatchCountersTest)
#include "tst_stopwatchcounters.moc"
