#include "timezones/ZoneOffsets.h"

#include <QTest>

// A zone's offset from UTC at an instant, from the tz database, and the span it is kept for.
class ZoneOffsetsTest : public QObject
{
    Q_OBJECT
private slots:
    void offsetsAtTransitions_data();
    void offsetsAtTransitions();
    void keptOffsetsFollowTheClockBothWays_data();
    void keptOffsetsFollowTheClockBothWays();
    void unknownZones();
};

namespace {
QDateTime utc(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}
} // namespace

void ZoneOffsetsTest::offsetsAtTransitions_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("standard");

    // Each change as `zdump -v` gives it: the last second before, and the first second on the
    // new offset. The instants are in the past, so a later tzdata does not move them.
    const auto change = [](const char *name, const char *zone, const QDateTime &at, int before,
                           int after, int standard) {
        QTest::addRow("%s, second before", name) << QByteArray(zone) << at.addSecs(-1) << before << standard;
        QTest::addRow("%s, at the change", name) << QByteArray(zone) << at << after << standard;
    };
    change("London spring", "Europe/London", utc(2025, 3, 30, 1), 0, 3600, 0);
    change("London autumn", "Europe/London", utc(2025, 10, 26, 1), 3600, 0, 0);
    change("New York spring", "America/New_York", utc(2025, 3, 9, 7), -18000, -14400, -18000);
    change("New York autumn", "America/New_York", utc(2025, 11, 2, 6), -14400, -18000, -18000);
    // Southern hemisphere: daylight time over New Year.
    change("Sydney autumn", "Australia/Sydney", utc(2025, 4, 5, 16), 39600, 36000, 36000);
    change("Sydney spring", "Australia/Sydney", utc(2025, 10, 4, 16), 36000, 39600, 36000);
    change("Santiago autumn", "America/Santiago", utc(2025, 4, 6, 3), -10800, -14400, -14400);
    // Half an hour of daylight saving, at half past the hour UTC.
    change("Lord Howe autumn", "Australia/Lord_Howe", utc(2025, 4, 5, 15), 39600, 37800, 37800);
    change("Lord Howe spring", "Australia/Lord_Howe", utc(2025, 10, 4, 15, 30), 37800, 39600, 37800);
    // Rules that are no "n-th Sunday": Egypt changes on a Friday (at the end of the last
    // Thursday), Israel on the Friday before the last Sunday.
    change("Cairo spring", "Africa/Cairo", utc(2025, 4, 24, 22), 7200, 10800, 7200);
    change("Cairo autumn", "Africa/Cairo", utc(2025, 10, 30, 21), 10800, 7200, 7200);
    change("Jerusalem spring", "Asia/Jerusalem", utc(2025, 3, 28, 0), 7200, 10800, 7200);
    // The database counts Dublin's winter and Casablanca's Ramadan as a negative saving; the
    // standard time is still the lower offset, as the zone lists show it.
    change("Dublin spring", "Europe/Dublin", utc(2025, 3, 30, 1), 0, 3600, 0);
    change("Dublin autumn", "Europe/Dublin", utc(2025, 10, 26, 1), 3600, 0, 0);
    change("Casablanca Ramadan", "Africa/Casablanca", utc(2025, 2, 23, 2), 3600, 0, 0);
    change("Casablanca after Ramadan", "Africa/Casablanca", utc(2025, 4, 6, 2), 0, 3600, 0);

    QTest::newRow("Kolkata, no changes left") << QByteArray("Asia/Kolkata") << utc(2025, 7, 1, 12) << 19800 << 19800;
    QTest::newRow("Kathmandu, 45 minutes") << QByteArray("Asia/Kathmandu") << utc(2025, 1, 1, 0) << 20700 << 20700;
    QTest::newRow("UTC") << QByteArray("Etc/UTC") << utc(2025, 7, 1, 12) << 0 << 0;
}

void ZoneOffsetsTest::offsetsAtTransitions()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    QFETCH(int, offset);
    QFETCH(int, standard);

    ZoneOffsets fresh(zone);
    QVERIFY(fresh.isValid());
    QCOMPARE(fresh.offsetAt(instant), offset);
    QCOMPARE(fresh.standardOffsetAt(instant), standard);
    // Asked in the other order, from a span kept for another season.
    ZoneOffsets kept(zone);
    kept.offsetAt(instant.addDays(-100));
    QCOMPARE(kept.standardOffsetAt(instant), standard);
    QCOMPARE(kept.offsetAt(instant), offset);
}

void ZoneOffsetsTest::keptOffsetsFollowTheClockBothWays_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("change");
    QTest::newRow("London") << QByteArray("Europe/London") << utc(2025, 3, 30, 1);
    QTest::newRow("Sydney") << QByteArray("Australia/Sydney") << utc(2025, 4, 5, 16);
    QTest::newRow("Lord Howe") << QByteArray("Australia/Lord_Howe") << utc(2025, 10, 4, 15, 30);
    QTest::newRow("Cairo") << QByteArray("Africa/Cairo") << utc(2025, 4, 24, 22);
}

// One object asked as a clock asks it: every second across a change, then set back over
// the change, then to other years and back. Each answer is the database's for that instant.
void ZoneOffsetsTest::keptOffsetsFollowTheClockBothWays()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, change);
    const QTimeZone database(zone);
    ZoneOffsets offsets(zone);

    QList<QDateTime> instants;
    for (int second = -90; second <= 90; ++second)
        instants << change.addSecs(second);
    instants << change.addSecs(-1) << change << change.addSecs(-3600) << change.addYears(5)
             << change.addYears(-5) << change.addSecs(1) << change.addMSecs(-1) << change;
    for (const QDateTime &instant : instants)
        QCOMPARE(offsets.offsetAt(instant), database.offsetFromUtc(instant));
}

void ZoneOffsetsTest::unknownZones()
{
    for (ZoneOffsets offsets : {ZoneOffsets(), ZoneOffsets("No/Such_Zone")}) {
        QVERIFY(!offsets.isValid());
        QCOMPARE(offsets.offsetAt(utc(2025, 7, 1, 12)), 0);
        QCOMPARE(offsets.standardOffsetAt(utc(2025, 7, 1, 12)), 0);
    }
}

QTEST_GUILESS_MAIN(ZoneOffsetsTest)
#include "tst_zoneoffsets.moc"
