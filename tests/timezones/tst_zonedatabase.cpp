/*
 * Checks the zone source built from the system's tz database directory against the database's own
 * files and against QTimeZone. Each test makes a FakeTimeSource fixed at noon on 1 March of a
 * chosen year, builds a TzDatabaseZoneSource on that clock and a directory, and reads either the
 * list of key names or one ZoneRecord, whose tzi bytes ReadTzi turns into rules. initTestCase runs
 * first and stops the whole run if tzdata.zi is absent. The last test points the source at an
 * empty temporary directory, then writes a zone1970.tab into it, so the zone list comes from that
 * table alone.
 */
#include "FakeTimeSource.h"
#include "ZoneFixtures.h"
#include "platform/ZoneDatabase.h"
#include "base/CFormat.h"
#include "timezones/CityTime.h"
#include "timezones/TimeZoneEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

// Lets SystemTime serve as a QTest data column in knownZones_data and be read back with QFETCH.
Q_DECLARE_METATYPE(SystemTime)

// The zone source made from the system's tz database.
class ZoneDatabaseTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCanonicalZoneOnce();
    void recordsAgreeWithTheDatabase();
    void knownZones_data();
    void knownZones();
    void zoneListFallsBackToTheTables();

private:
    // Every test reads from this directory, and initTestCase checks it before any of them runs.
    QString m_directory = QStringLiteral("/usr/share/zoneinfo");
};

namespace {
// A day in early 2025: the records describe the year 2025.
FakeTimeSource clockIn(int year)
{
    FakeTimeSource clock;
    // The source learns the year only from this clock, so knownZones gets 2018 or 2019 records
    // just by passing another year.
    clock.setLocal(QDate(year, 3, 1), QTime(12, 0));
    return clock;
}
} // namespace

void ZoneDatabaseTest::initTestCase()
{
    // A failure in initTestCase makes QtTest skip every other test of the class, so a machine
    // without tzdata reports one clear cause.
    QVERIFY2(QFile::exists(m_directory + QStringLiteral("/tzdata.zi")),
             "the tz database (Debian package tzdata) is needed");
}

void ZoneDatabaseTest::everyCanonicalZoneOnce()
{
    const FakeTimeSource clock = clockIn(2025);
    // The names are taken once and then checked against zone1970.tab, which is read here
    // independently of the source.
    const QStringList names = TzDatabaseZoneSource(clock, m_directory).keyNames();

    // zone1970.tab names canonical zones only; every one of them is listed.
    QFile table(m_directory + QStringLiteral("/zone1970.tab"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    int tabled = 0;
    // Rows are tab-separated with the zone name in the third column; the empty piece after the
    // file's final newline has one column and is skipped like comment lines.
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> columns = line.split('\t');
        if (line.startsWith('#') || columns.size() < 3)
            continue;
        ++tabled;
        QVERIFY2(names.contains(QString::fromUtf8(columns[2])), columns[2].constData());
    }
    // A floor on the count keeps an empty or truncated table from passing the loop with nothing
    // checked.
    QVERIFY(tabled > 300);
    for (const char *zone : {"Etc/UTC", "Australia/Lord_Howe", "Asia/Kolkata", "America/Sao_Paulo"})
        QVERIFY2(names.contains(QLatin1String(zone)), zone);
    // Links (other names of a zone) and the placeholder zone are not zones of their own.
    for (const char *alias : {"US/Eastern", "Asia/Calcutta", "Etc/Zulu", "GB", "UTC", "Factory"})
        QVERIFY2(!names.contains(QLatin1String(alias)), alias);
    // A repeated name shrinks the set: five names with one twice give a set of four, and the sizes
    // differ.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
}

// At a fixed mid-January and mid-July instant, every zone's record gives the offset from
// UTC that the database gives, and its clock shows the zone's local time.
void ZoneDatabaseTest::recordsAgreeWithTheDatabase()
{
    const FakeTimeSource clock = clockIn(2025);
    const TzDatabaseZoneSource source(clock, m_directory);
    // The seven seconds make the shown-time comparison cover the seconds field as well; both
    // instants fall in 2025, the year the entries' transitions are set for below.
    const QList<QDateTime> instants = {QDateTime(QDate(2025, 1, 15), QTime(12, 0, 7), Qt::UTC),
                                       QDateTime(QDate(2025, 7, 15), QTime(12, 0, 7), Qt::UTC)};
    // Mismatches are collected rather than failing at once, so one run lists every zone and
    // instant that disagrees.
    QStringList disagreements;
    for (const QString &name : source.keyNames()) {
        TTimeZoneEntry entry;
        entry.Tzi = ReadTzi(source.read(name).tzi);
        // Fixes the year the decoded rules are applied to; it has to match the instants' year, or
        // rule dates would land in another year.
        entry.SetTransitionYear(2025);
        const QTimeZone zone(name.toUtf8());
        for (const QDateTime &instant : instants) {
            // QTimeZone's answer is the reference for both the offset and the shown time.
            const QDateTime local = instant.toTimeZone(zone);
            // The PC standing in the zone itself, so its clock decides daylight saving.
            const WallTime pcLocal = WallTime::of(local.date(), local.time());
            const bool daylight = IsDaylightTime(entry, pcLocal, true);
            // Bias counts minutes west, so it is negated; in daylight time DaylightBias is taken
            // off too. New York in July: -300 - (-60) = -240 minutes, times 60 gives -14400,
            // QTimeZone's offset.
            const int minutes = -entry.Tzi.Bias - (daylight ? entry.Tzi.DaylightBias : 0);
            const QString text = CityTimeText(&entry, instant.time(), pcLocal, true, true);
            // "%2d" pads the hour with a space to two places, so 9:05:07 is expected as "
            // 9:05:07".
            const QString expected = cformat("%2d:%2.2d:%2.2d", local.time().hour(),
                                             local.time().minute(), local.time().second());
            if (minutes * 60 != zone.offsetFromUtc(instant) || text != expected)
                disagreements << QStringLiteral("%1 at %2: %3 minutes, shows %4, database %5")
                                     .arg(name, instant.toString(Qt::ISODate))
                                     .arg(minutes)
                                     .arg(text, local.toString(Qt::ISODateWithMs));
        }
    }
    QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(QLatin1Char('\n'))));
}

void ZoneDatabaseTest::knownZones_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("bias");
    QTest::addColumn<int>("daylightBias");
    QTest::addColumn<SystemTime>("daylightDate"); // month, weekday, week and hour matter
    QTest::addColumn<SystemTime>("standardDate");

    // wDay carries the week of the month, not a day; wDayOfWeek 0 is Sunday and 5 Friday, as the
    // Cairo row uses.
    auto rule = [](int month, int week, int dayOfWeek, int hour) {
        SystemTime r;
        r.wMonth = quint16(month);
        r.wDay = quint16(week);
        r.wDayOfWeek = quint16(dayOfWeek);
        r.wHour = quint16(hour);
        return r;
    };
    // An untouched SystemTime stands for no daylight rule, used with a DaylightBias of 0 for zones
    // without saving in that year.
    const SystemTime none;
    // Bias 300 minutes west is UTC-05:00; daylight starts on the second Sunday of March and ends
    // on the first Sunday of November, both at 02:00.
    QTest::newRow("New York") << 2025 << "America/New_York" << "(UTC-05:00) America/New York" << 300
                              << -60 << rule(3, 2, 0, 2) << rule(11, 1, 0, 2);
    QTest::newRow("London") << 2025 << "Europe/London" << "(UTC+00:00) Europe/London" << 0 << -60
                            << rule(3, 5, 0, 1) << rule(10, 5, 0, 2);
    QTest::newRow("Sydney") << 2025 << "Australia/Sydney" << "(UTC+10:00) Australia/Sydney" << -600
                            << -60 << rule(10, 1, 0, 2) << rule(4, 1, 0, 3);
    QTest::newRow("Kolkata") << 2025 << "Asia/Kolkata" << "(UTC+05:30) Asia/Kolkata" << -330 << 0
                             << none << none;
    // Bias -630 with DaylightBias -30 puts the summer offset at -660 minutes, UTC+11:00.
    QTest::newRow("Lord Howe: half an hour") << 2025 << "Australia/Lord_Howe"
                                             << "(UTC+10:30) Australia/Lord Howe" << -630 << -30
                                             << rule(10, 1, 0, 2) << rule(4, 1, 0, 2);
    QTest::newRow("Sao Paulo") << 2025 << "America/Sao_Paulo" << "(UTC-03:00) America/Sao Paulo"
                               << 180 << 0 << none << none;
    // The same zone yields different records by clock year: 2019 gives no rule, 2018 a November
    // start and February end.
    QTest::newRow("Sao Paulo in its last year of daylight saving")
        << 2019 << "America/Sao_Paulo" << "(UTC-03:00) America/Sao Paulo" << 180 << 0 << none << none;
    QTest::newRow("Sao Paulo when it still had it")
        << 2018 << "America/Sao_Paulo" << "(UTC-03:00) America/Sao Paulo" << 180 << -60
        << rule(11, 1, 0, 0) << rule(2, 3, 0, 0);
    // The database describes Irish winter time as a negative saving: standard time is the lower offset.
    QTest::newRow("Dublin") << 2025 << "Europe/Dublin" << "(UTC+00:00) Europe/Dublin" << 0 << -60
                            << rule(3, 5, 0, 1) << rule(10, 5, 0, 2);
    // Casablanca goes back an hour for Ramadan: the daylight hour is the rest of the year.
    QTest::newRow("Casablanca") << 2025 << "Africa/Casablanca" << "(UTC+00:00) Africa/Casablanca"
                                << 0 << -60 << rule(4, 1, 0, 2) << rule(2, 5, 0, 3);
    // Not on a Sunday: the weekday is recorded as it is. Daylight saving ends at 24:00 on
    // the last Thursday, which the daylight clock reads as the Friday's midnight.
    QTest::newRow("Cairo") << 2025 << "Africa/Cairo" << "(UTC+02:00) Africa/Cairo" << -120 << -60
                           << rule(4, 5, 5, 0) << rule(10, 5, 5, 0);
}

void ZoneDatabaseTest::knownZones()
{
    QFETCH(int, year);
    QFETCH(QString, zone);
    QFETCH(QString, display);
    QFETCH(int, bias);
    QFETCH(int, daylightBias);
    QFETCH(SystemTime, daylightDate);
    QFETCH(SystemTime, standardDate);

    const FakeTimeSource clock = clockIn(year);
    // A fresh source is built for each row, from a clock in that row's year.
    const ZoneRecord record = TzDatabaseZoneSource(clock, m_directory).read(zone);
    QCOMPARE(record.keyName, zone);
    QCOMPARE(record.display, display);
    // The byte length is checked before decoding, so a record of the wrong size fails here instead
    // of inside ReadTzi.
    QCOMPARE(record.tzi.size(), TziSize);
    const TziRecord tzi = ReadTzi(record.tzi);
    QCOMPARE(tzi.Bias, bias);
    QCOMPARE(tzi.DaylightBias, daylightBias);
    // Only the four fields a yearly rule uses are compared, so other SystemTime fields may differ,
    // and a mismatch prints readable names.
    auto rule = [](const SystemTime &r) {
        return QStringLiteral("month %1 week %2 weekday %3 hour %4")
            .arg(r.wMonth).arg(r.wDay).arg(r.wDayOfWeek).arg(r.wHour);
    };
    QCOMPARE(rule(tzi.DaylightDate), rule(daylightDate));
    QCOMPARE(rule(tzi.StandardDate), rule(standardDate));
    // The daylight date is checked to carry year 0, even though the record was made for a
    // particular clock year.
    QCOMPARE(tzi.DaylightDate.wYear, 0);
}

void ZoneDatabaseTest::zoneListFallsBackToTheTables()
{
    QTemporaryDir dir;
    const FakeTimeSource clock = clockIn(2025);
    // An empty directory yields an empty list rather than an error.
    const TzDatabaseZoneSource source(clock, dir.path());
    QVERIFY(source.keyNames().isEmpty());

    QFile table(dir.filePath(QStringLiteral("zone1970.tab")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // The first line has three columns yet must be skipped as a comment; the fourth column of the
    // New York row is ignored.
    table.write("# comment\tline\tIgnored/Zone\n"
                "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
                "IN\t+2232+08822\tAsia/Kolkata\n");
    table.close();
    // The table was written after the source was built, so keyNames reads the directory on each
    // call; the order follows the table's rows.
    QCOMPARE(source.keyNames(), (QStringList{"America/New_York", "Asia/Kolkata"}));
}

QTEST_APPLESS_MAIN(ZoneDatabaseTest)
#include "tst_zonedatabase.moc"
