#include "base/TickSchedule.h"

#include <QTest>
#include <QTimeZone>

namespace {
QDateTime at(const char *text)
{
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
};

void TickScheduleTest::nextTickJustAfterTheNextSecond_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("wait");
    // The tick lands TickLateness (2 ms) into the second.
    QTest::newRow("on the second: its own tick is still due") << at("2026-12-12T10:00:00.000Z") << 2;
    QTest::newRow("1 ms in: still due") << at("2026-12-12T10:00:00.001Z") << 1;
    QTest::newRow("2 ms in: the next one") << at("2026-12-12T10:00:00.002Z") << 1000;
    QTest::newRow("half way") << at("2026-12-12T10:00:00.500Z") << 502;
    QTest::newRow("just before a second") << at("2026-12-12T10:00:00.999Z") << 3;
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
    QTest::newRow("just past it") << at("2026-12-12T10:00:00.002Z") << 60000;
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
    QTest::newRow("first tick") << QDateTime() << t("2026-12-12T10:00:00.002") << QStringList();
    QTest::newRow("on time") << t("2026-12-12T10:00:00.002") << t("2026-12-12T10:00:01.002")
                             << QStringList();
    QTest::newRow("late within the next second")
        << t("2026-12-12T10:00:00.002") << t("2026-12-12T10:00:01.900") << QStringList();
    QTest::newRow("one second passed over")
        << t("2026-12-12T10:00:00.998") << t("2026-12-12T10:00:02.001")
        << QStringList{QStringLiteral("10:00:01")};
    QTest::newRow("across midnight")
        << t("2026-12-12T23:59:58.500") << t("2026-12-13T00:00:01.200")
        << QStringList{QStringLiteral("23:59:59"), QStringLiteral("00:00:00")};
    QTest::newRow("same second twice")
        << t("2026-12-12T10:00:00.002") << t("2026-12-12T10:00:00.700") << QStringList();
    QTest::newRow("clock set back") << t("2026-12-12T10:00:05.002") << t("2026-12-12T10:00:01.002")
                                    << QStringList();
    // Summer time begins: the wall clock goes from 01:59:59 to 03:00:00 in one second, which
    // is all a tick passed over here.
    const QTimeZone paris("Europe/Paris");
    QTest::newRow("over the change to summer time")
        << QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59, 500), paris)
        << QDateTime(QDate(2026, 3, 29), QTime(3, 0, 1, 200), paris)
        << QStringList{QStringLiteral("03:00:00")};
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
        return ClockReading{local, local.isValid() ? local.toUTC() : QDateTime()};
    };
    for (const QDateTime &second : SkippedSeconds(reading(previous), reading(now))) {
        QCOMPARE(second.time().msec(), 0);
        got << second.time().toString(QStringLiteral("HH:mm:ss"));
    }
    QCOMPARE(got, skipped);
}

QTEST_GUILESS_MAIN(TickScheduleTest)
#include "tst_tickschedule.moc"
