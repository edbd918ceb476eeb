/*
 * Checks SystemZoneNames, which gives the long and short name of the zone selected by TZ at a
 * given UTC instant, while German is set as the locale for the whole run. initTestCase saves TZ
 * and sets the environment, the C locale and Qt's default locale to German; cleanupTestCase
 * restores only TZ. Each row sets TZ and calls tzset before asking. The rows cover named zones,
 * colon-prefixed names and paths, a daylight switch to the second, and zones or POSIX rules whose
 * long name falls back to an offset.
 */
#include "platform/SystemZone.h"

#include <QLocale>
#include <QTest>
#include <clocale>
#include <ctime>

namespace
{
// Each instant is built in UTC, so every row names one moment whatever TZ is; minute and second
// default to 0.
QDateTime utc(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}
} // namespace

// The zone names the main window's daylight-saving label shows, for zones named by TZ, on a
// desktop whose language is German: the long names stay English.
class SystemZoneTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_oldTz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        // The environment is set as well, so anything that reads the locale from it also sees
        // German.
        qputenv("LANG", "de_DE.UTF-8");
        qputenv("LC_ALL", "de_DE.UTF-8");
        std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing here; Qt's default is not
        // Qt's default locale is set directly, so it is German even if setlocale fails.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // Only TZ is restored; the German locale settings stay in force for the rest of the process.
    void cleanupTestCase()
    {
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        // tzset makes the C library read TZ again; without it the last row's zone would remain.
        tzset();
    }

    void namesAreEnglishAtTheInstant_data();
    void namesAreEnglishAtTheInstant();

private:
    QByteArray m_oldTz;
    bool m_hadTz = false;
};

void SystemZoneTest::namesAreEnglishAtTheInstant_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<QString>("shortName");

    // July and January fall in opposite seasons in the two hemispheres, so Sydney's daylight names
    // appear in January.
    const QDateTime july = utc(2024, 7, 1, 12);
    const QDateTime january = utc(2024, 1, 15, 12);
    QTest::newRow("Berlin summer") << QByteArray("Europe/Berlin") << july
                                   << "Central European Summer Time" << "CEST";
    QTest::newRow("Berlin winter") << QByteArray("Europe/Berlin") << january
                                   << "Central European Standard Time" << "CET";
    // Clocks go forward at 01:00 UTC on the last Sunday of March.
    QTest::newRow("Berlin, last second of winter time")
        << QByteArray("Europe/Berlin") << utc(2024, 3, 31, 0, 59, 59)
        << "Central European Standard Time" << "CET";
    // The switch instant itself already counts as summer time, one second after the winter row.
    QTest::newRow("Berlin, first second of summer time")
        << QByteArray("Europe/Berlin") << utc(2024, 3, 31, 1) << "Central European Summer Time"
        << "CEST";
    QTest::newRow("Sydney January") << QByteArray("Australia/Sydney") << january
                                    << "Australian Eastern Daylight Time" << "AEDT";
    QTest::newRow("Sydney July") << QByteArray("Australia/Sydney") << july
                                 << "Australian Eastern Standard Time" << "AEST";
    QTest::newRow("New York summer") << QByteArray("America/New_York") << july
                                     << "Eastern Daylight Time" << "EDT";
    QTest::newRow("New York winter") << QByteArray("America/New_York") << january
                                     << "Eastern Standard Time" << "EST";
    QTest::newRow("UTC summer") << QByteArray("UTC") << july << "Coordinated Universal Time"
                                << "UTC";
    QTest::newRow("UTC winter") << QByteArray("UTC") << january << "Coordinated Universal Time"
                                << "UTC";
    QTest::newRow("Etc/UTC") << QByteArray("Etc/UTC") << july << "Coordinated Universal Time"
                             << "UTC";
    QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata") << july << "India Standard Time"
                             << "IST";
    QTest::newRow("zone named after a colon")
        << QByteArray(":Europe/Berlin") << july << "Central European Summer Time" << "CEST";
    QTest::newRow("zone file named by path")
        << QByteArray(":/usr/share/zoneinfo/Europe/Berlin") << july
        << "Central European Summer Time" << "CEST";
    // Zones English has no name for, and POSIX rules ICU does not know, read as their offset.
    QTest::newRow("Etc/GMT-3") << QByteArray("Etc/GMT-3") << july << "GMT+03:00" << "+03";
    // The long name falls back to the offset, but the short name is still the rule's own
    // abbreviation, CEST.
    QTest::newRow("POSIX rule in summer")
        << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << july << "GMT+02:00" << "CEST";
    // The quoted abbreviation <+0530> becomes the short name, and -5:30 means 5:30 east, which
    // gives GMT+05:30.
    QTest::newRow("POSIX rule without daylight")
        << QByteArray("<+0530>-5:30") << july << "GMT+05:30" << "+0530";
    QTest::newRow("POSIX UTC") << QByteArray("UTC0") << july << "Coordinated Universal Time"
                               << "UTC";
}

void SystemZoneTest::namesAreEnglishAtTheInstant()
{
    QFETCH(QByteArray, tz);
    QFETCH(QDateTime, instant);
    QFETCH(QString, longName);
    QFETCH(QString, shortName);
    // Each row sets TZ itself, so a value left over from an earlier row never carries into the
    // next.
    qputenv("TZ", tz);
    tzset();
    // The names are asked for at the row's instant rather than the current time, so the daylight
    // choice follows the row.
    const ZoneNames names = SystemZoneNames(instant);
    QCOMPARE(names.longName, longName);
    QCOMPARE(names.shortName, shortName);
}

QTEST_GUILESS_MAIN(SystemZoneTest)
#include "tst_systemzone.moc"
