/*
 * Checks the tick-timing helpers against fixed clock readings. It tests how long to wait for the
 * next tick or minute boundary, and which whole seconds a tick must still account for after
 * running late, after a sleep, or either one as told apart by a millisecond counter. Each test
 * pairs a _data table with a body that fetches one row and compares the result. The readings
 * handed to SkippedSeconds, SleptSeconds and PassedSeconds carry a local time and the same instant
 * in UTC. Expected seconds are compared as lists of time strings, so order and duplicates both
 * count.
 */
#include "base/TickSchedule.h"

#include <QTest>
#include <QTimeZone>

namespace {
QDateTime at(const char *text)
{
    // Parses ISO text with milliseconds. A trailing Z makes the result UTC, text without an offset
    // is read as local time, and text that does not parse gives an invalid QDateTime.
    return QDateTime::fromString(QLatin1String(text), Qt::ISODateWithMs);
}
} // namespace

// When the tick runs, and which seconds a late tick must still account for.
class TickScheduleTest : public QObject
{
    Q_OBJECT
private slots:
    void nextTickJustAfterTheNextSecond_data();
    void nextTickJustAfterTheNextSecond();
    void minuteBoundaryForTheAnalogFace_data();
    void minuteBoundaryForTheAnalogFace();
    void skippedSeconds_data();
    void skippedSeconds();
    void sleptSeconds_data();
    void sleptSeconds();
    void passedSeconds_data();
    void passedSeconds();
};

void TickScheduleTest::nextTickJustAfterTheNextSecond_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("wait");
    // The tick lands TickLateness (2 ms) into the second.
    QTest::newRow("on the second: its own tick is still due") << at("2026-12-12T10:00:00.000Z") << 2;
    QTest::newRow("1 ms in: still due") << at("2026-12-12T10:00:00.001Z") << 1;
    // At exactly TickLateness the current second's tick counts as already due and run, so the wait
    // is a whole 1000 ms rather than 0.
    QTest::newRow("2 ms in: the next one") << at("2026-12-12T10:00:00.002Z") << 1000;
    // Worked: 1000 - 500 + 2 = 502, landing on 10:00:01.002.
    QTest::newRow("half way") << at("2026-12-12T10:00:00.500Z") << 502;
    QTest::newRow("just before a second") << at("2026-12-12T10:00:00.999Z") << 3;
    // The instant lies before the epoch, so its milliseconds since then are negative. The wait is
    // still 1000 - 250 + 2 = 752, landing on 00:00:00.002.
    QTest::newRow("before 1970") << at("1969-12-31T23:59:59.250Z") << 752;
}

void TickScheduleTest::nextTickJustAfterTheNextSecond()
{
    QFETCH(QDateTime, now);
    QFETCH(int, wait);
    QCOMPARE(MsToNextTick(now), wait);
    // Wherever it lands, it is TickLateness ms into a second.
    QCOMPARE(now.addMSecs(wait).time().msec(), TickLateness);
}

void TickScheduleTest::minuteBoundaryForTheAnalogFace_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("wait");
    QTest::newRow("on the minute: still due") << at("2026-12-12T10:00:00.000Z") << 2;
    // The lateness applies to the minute too. At 10:00:00.002 this minute's boundary counts as
    // passed, so the wait is the full 60000 ms.
    QTest::newRow("just past it") << at("2026-12-12T10:00:00.002Z") << 60000;
    // Worked: 60000 - 30250 + 2 = 29752, landing on 10:01:00.002.
    QTest::newRow("half way") << at("2026-12-12T10:00:30.250Z") << 29752;
}

void TickScheduleTest::minuteBoundaryForTheAnalogFace()
{
    QFETCH(QDateTime, now);
    QFETCH(int, wait);
    QCOMPARE(MsToNextBoundary(now, 60 * 1000), wait);
}

void TickScheduleTest::skippedSeconds_data()
{
    QTest::addColumn<QDateTime>("previous");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("skipped");
    const auto t = [](const char *text) { return at(text); };
    // An invalid previous reading stands for no earlier tick, and nothing is owed.
    QTest::newRow("first tick") << QDateTime() << t("2026-12-12T10:00:00.002") << QStringList();
    QTest::newRow("on time") << t("2026-12-12T10:00:00.002") << t("2026-12-12T10:00:01.002")
                             << QStringList();
    // A tick landing anywhere in second 01 covers that second itself, so nothing is skipped.
    QTest::newRow("late within the next second")
        << t("2026-12-12T10:00:00.002") << t("2026-12-12T10:00:01.900") << QStringList();
    // Only second 01 lies strictly between seconds 00 and 02; neither end is listed.
    QTest::newRow("one second passed over")
        << t("2026-12-12T10:00:00.998") << t("2026-12-12T10:00:02.001")
        << QStringList{QStringLiteral("10:00:01")};
    // Counting runs across the date change: 23:59:59 and 00:00:00 lie between 58 and 01.
    QTest::newRow("across midnight")
        << t("2026-12-12T23:59:58.500") << t("2026-12-13T00:00:01.200")
        << QStringList{QStringLiteral("23:59:59"), QStringLiteral("00:00:00")};
    QTest::newRow("same second twice")
        << t("2026-12-12T10:00:00.002") << t("2026-12-12T10:00:00.700") << QStringList();
    // A reading earlier than the previous one yields nothing rather than counting backwards.
    QTest::newRow("clock set back") << t("2026-12-12T10:00:05.002") << t("2026-12-12T10:00:01.002")
                                    << QStringList();
    // Summer time begins: the wall clock goes from 01:59:59 to 03:00:00 in one second, which
    // is all a tick passed over here.
    const QTimeZone paris("Europe/Paris");
    // In UTC the readings are 00:59:59.500 and 01:00:01.200, so one second lies between, shown as
    // local 03:00:00. The missing local hour yields nothing.
    QTest::newRow("over the change to summer time")
        << QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59, 500), paris)
        << QDateTime(QDate(2026, 3, 29), QTime(3, 0, 1, 200), paris)
        << QStringList{QStringLiteral("03:00:00")};
    // A jump of a whole hour is expected to yield no seconds at all rather than the 3599 in
    // between, so such a gap does not count as a late tick.
    QTest::newRow("clock set forward an hour")
        << t("2026-12-12T10:00:00.002") << t("2026-12-12T11:00:00.002") << QStringList();
}

void TickScheduleTest::skippedSeconds()
{
    QFETCH(QDateTime, previous);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, skipped);
    QStringList got;
    // The readings as the tick gets them: a local view and the same instant in UTC.
    const auto reading = [](const QDateTime &local) {
        // An invalid local time gets an invalid UTC half as well, so the first-tick row passes two
        // empty readings.
        return ClockReading{local, local.isValid() ? local.toUTC() : QDateTime()};
    };
    for (const QDateTime &second : SkippedSeconds(reading(previous), reading(now))) {
        // Every second handed back is whole, with no milliseconds.
        QCOMPARE(second.time().msec(), 0);
        got << second.time().toString(QStringLiteral("HH:mm:ss"));
    }
    QCOMPARE(got, skipped);
}

void TickScheduleTest::sleptSeconds_data()
{
    QTest::addColumn<QDateTime>("previous");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("slept");
    const auto t = [](const char *text) { return at(text); };
    // The rows expect, in time order, the trigger seconds a sleep passed over. These are the
    // latest hh:00:01 inside it (or, failing that, the latest mm:01) and the latest 23:59:59, each
    // at most once.
    QTest::newRow("over an hour's second 1")
        << t("2026-12-12T10:59:30.002") << t("2026-12-12T11:20:00.500")
        << QStringList{"2026-12-12 11:00:01"};
    // Six hour starts lie in the sleep, 09:00:01 to 14:00:01; only 14:00:01 is expected.
    QTest::newRow("over many hours: the last one alone")
        << t("2026-12-12T08:30:00.002") << t("2026-12-12T14:15:30.002")
        << QStringList{"2026-12-12 14:00:01"};
    QTest::newRow("within an hour: the last minute's second 1")
        << t("2026-12-12T10:20:00.002") << t("2026-12-12T10:45:30.002")
        << QStringList{"2026-12-12 10:45:01"};
    // The previous reading is in 11:00:01 itself, whose tick already ran, so no hour's second is
    // owed. The latest minute's second 1, 11:19:01, is listed instead.
    QTest::newRow("an hour's second 1 its tick ran before the sleep")
        << t("2026-12-12T11:00:01.200") << t("2026-12-12T11:20:00.002")
        << QStringList{"2026-12-12 11:19:01"};
    QTest::newRow("over midnight: the day's second, then the hour's")
        << t("2026-12-12T22:10:00.002") << t("2026-12-13T07:30:12.002")
        << QStringList{"2026-12-12 23:59:59", "2026-12-13 07:00:01"};
    QTest::newRow("over a week: each once")
        << t("2026-12-01T12:00:00.002") << t("2026-12-08T09:10:00.500")
        << QStringList{"2026-12-07 23:59:59", "2026-12-08 09:00:01"};
    // The list is sorted by time, not by kind: 23:00:01 precedes 23:59:59.
    QTest::newRow("woke just after midnight: the hour's second comes first")
        << t("2026-12-12T22:00:00.002") << t("2026-12-13T00:00:00.500")
        << QStringList{"2026-12-12 23:00:01", "2026-12-12 23:59:59"};
    // The tick of the second it woke in runs that second's triggers itself.
    QTest::newRow("woke on an hour's second 1")
        << t("2026-12-12T10:30:00.002") << t("2026-12-13T11:00:01.300")
        << QStringList{"2026-12-12 23:59:59"};
    // The latest hour's second 1, 11:00:01, came before the waking second 11:05:01, so it is still
    // listed.
    QTest::newRow("woke on a minute's second 1")
        << t("2026-12-12T10:30:00.002") << t("2026-12-12T11:05:01.300")
        << QStringList{"2026-12-12 11:00:01"};
    // The latest 23:59:59 is the waking second itself, so no daily second is listed, not even the
    // previous day's.
    QTest::newRow("woke on 23:59:59")
        << t("2026-12-11T20:00:00.002") << t("2026-12-12T23:59:59.400")
        << QStringList{"2026-12-12 23:00:01"};
    // A clock behind the previous tick owes nothing.
    QTest::newRow("clock behind the previous tick")
        << t("2026-12-12T11:00:00.002") << t("2026-12-12T10:00:00.002") << QStringList();
    QTest::newRow("first tick") << QDateTime() << t("2026-12-12T11:00:00.002") << QStringList();
    const QTimeZone paris("Europe/Paris");
    // Local 02:00:01 does not exist that night, so the hour's second owed is 03:00:01.
    QTest::newRow("over the change to summer time")
        << QDateTime(QDate(2026, 3, 29), QTime(1, 30, 0, 2), paris)
        << QDateTime(QDate(2026, 3, 29), QTime(3, 10, 0, 2), paris)
        << QStringList{"2026-03-29 03:00:01"};
    // The repeated local hour still yields a single 05:00:01 and a single 23:59:59.
    QTest::newRow("over the change back to winter time")
        << QDateTime(QDate(2026, 10, 24), QTime(22, 0, 0, 2), paris)
        << QDateTime(QDate(2026, 10, 25), QTime(5, 30, 0, 2), paris)
        << QStringList{"2026-10-24 23:59:59", "2026-10-25 05:00:01"};
}

void TickScheduleTest::sleptSeconds()
{
    QFETCH(QDateTime, previous);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, slept);
    const auto reading = [](const QDateTime &local) {
        return ClockReading{local, local.isValid() ? local.toUTC() : QDateTime()};
    };
    QStringList got;
    for (const QDateTime &second : SleptSeconds(reading(previous), reading(now))) {
        QCOMPARE(second.time().msec(), 0);
        // The date is kept in the text because these sleeps cross days.
        got << second.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    QCOMPARE(got, slept);
}

void TickScheduleTest::passedSeconds_data()
{
    QTest::addColumn<QDateTime>("previous");
    // The counter readings go with the clock readings, in milliseconds as the hour constant below
    // shows.
    QTest::addColumn<quint32>("previousCount");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<quint32>("nowCount");
    QTest::addColumn<QStringList>("passed");
    const auto t = [](const char *text) { return at(text); };
    // One hour in counter units: 3 600 000, well inside quint32.
    const quint32 hour = 3600 * 1000;
    // Within a minute the seconds passed over are a late tick's, whatever the counter says.
    QTest::newRow("late tick") << t("2026-12-12T10:00:00.998") << 5000u
                               << t("2026-12-12T10:00:03.001") << 5000u
                               << QStringList{"10:00:01", "10:00:02"};
    // Clock and counter both moved one hour, so this counts as a sleep and gives 11:00:01.
    QTest::newRow("asleep for an hour") << t("2026-12-12T10:30:00.002") << 5000u
                                        << t("2026-12-12T11:30:00.002") << 5000u + hour
                                        << QStringList{"11:00:01"};
    // Unsigned subtraction undoes the wrap: (hour - 1001) - (2^32 - 1001) is hour modulo 2^32,
    // exactly one hour.
    QTest::newRow("asleep, the counter wrapping meanwhile")
        << t("2026-12-12T10:30:00.002") << 0xFFFFFFFFu - 1000u << t("2026-12-12T11:30:00.002")
        << hour - 1001u << QStringList{"11:00:01"};
    // The clock moved 3601.5 s against the counter's 3600 s; a second's difference still counts as
    // a sleep.
    QTest::newRow("asleep, the clock a second off as it woke")
        << t("2026-12-12T10:30:00.002") << 5000u << t("2026-12-12T11:30:01.502")
        << 5000u + hour << QStringList{"11:00:01"};
    // The clock moved an hour but the counter only one second, so the clock was set and nothing is
    // owed.
    QTest::newRow("clock set an hour forward") << t("2026-12-12T10:30:00.002") << 5000u
                                               << t("2026-12-12T11:30:00.002") << 6000u
                                               << QStringList();
    // Three hours on the clock against one on the counter is also a setting, so nothing is owed.
    QTest::newRow("clock set forward while asleep")
        << t("2026-12-12T10:30:00.002") << 5000u << t("2026-12-12T13:30:00.002")
        << 5000u + hour << QStringList();
    // A clock going back while the counter runs on owes nothing.
    QTest::newRow("clock set back, the counter going on")
        << t("2026-12-12T11:30:00.002") << 5000u << t("2026-12-12T10:30:00.002")
        << 5000u + hour << QStringList();
}

void TickScheduleTest::passedSeconds()
{
    QFETCH(QDateTime, previous);
    QFETCH(quint32, previousCount);
    QFETCH(QDateTime, now);
    QFETCH(quint32, nowCount);
    QFETCH(QStringList, passed);
    QStringList got;
    // Readings are built as {local, UTC} pairs. These rows are all local time, since their text
    // has no offset.
    for (const QDateTime &second : PassedSeconds({previous, previous.toUTC()}, previousCount,
                                                 {now, now.toUTC()}, nowCount))
        got << second.time().toString(QStringLiteral("HH:mm:ss"));
    QCOMPARE(got, passed);
}

QTEST_GUILESS_MAIN(TickScheduleTest)
#include "tst_tickschedule.moc"
