/*
 * Tests the zone search apart from any list or database: how FoldForSearch reduces text, how
 * TZoneSearch::Find ranks zones by their names and by aliases, and how offsets are worked out and
 * shown as text. fixtureSearch gives the search a fixed list of zones as display text and tz id,
 * then aliases of several kinds that name a tz id; Find returns ZoneMatch values whose row indexes
 * that list, and textsOf maps them back to display texts. The offset tests build a ClockReading
 * from a UTC instant and the PC's offset, get the zone's offset in seconds from ZoneOffsetAt
 * through a QTimeZone or a TTimeZoneEntry, and format it with ZoneOffsetsText.
 */
#include "ZoneFixtures.h"
#include "timezones/ZoneOffsetText.h"
#include "timezones/ZoneSearch.h"

#include <QTest>

// The zone search's rules alone: how queries are folded and matched against the zones'
// names and aliases, and the offset texts its results show.
class ZoneSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void folding_data();
    void folding();
    void queries_data();
    void queries();
    void foundByNames();
    void newZonesDropOldAliases();
    void offsetText_data();
    void offsetText();
    void offsetsAtInstants_data();
    void offsetsAtInstants();
    void offsetsOfZonesWithoutTzData();
};

namespace {
using Kind = ZoneAlias::Kind;

// Zones as the lists would hold them, in list order.
const QList<SearchZone> fixtureZones = {
    {"America/Chicago", "America/Chicago"},
    {"America/New York", "America/New_York"},
    {"America/Sao Paulo", "America/Sao_Paulo"},
    {"America/St Johns", "America/St_Johns"},
    {"Asia/Ho Chi Minh", "Asia/Ho_Chi_Minh"},
    {"Asia/Jerusalem", "Asia/Jerusalem"},
    {"Asia/Kolkata", "Asia/Kolkata"},
    {"Asia/Tokyo", "Asia/Tokyo"},
    {"Australia/Lord Howe", "Australia/Lord_Howe"},
    {"Etc/UTC", "Etc/UTC"},
    {"Europe/Dublin", "Europe/Dublin"},
    {"Europe/Istanbul", "Europe/Istanbul"},
    {"Europe/London", "Europe/London"},
};

// match.row indexes fixtureZones directly, which holds only because fixtureSearch passes that list
// to SetZones unchanged.
QStringList textsOf(const QList<ZoneMatch> &matches)
{
    QStringList texts;
    for (const ZoneMatch &match : matches)
        texts << fixtureZones[match.row].text;
    return texts;
}

// Those zones with a handful of aliases as the system's data gives them.
TZoneSearch fixtureSearch()
{
    TZoneSearch search;
    // Zones are set before aliases: newZonesDropOldAliases shows SetZones drops earlier aliases,
    // so the other order would lose them all.
    search.SetZones(fixtureZones);
    // The Europe/Paris alias names a zone not in the list and must never appear in results; IST
    // names three zones and GMT two, which the abbreviation queries rely on.
    search.AddAliases({
        {Kind::City, "Mumbai", "Maharashtra, India", "Asia/Kolkata", 12691836},
        {Kind::City, "Milwaukee", "Wisconsin, United States", "America/Chicago", 600155},
        {Kind::Region, "Wisconsin", "United States", "America/Chicago", 600155},
        {Kind::City, "São Paulo", "Brazil", "America/Sao_Paulo", 10021295},
        {Kind::City, "York", "England, United Kingdom", "Europe/London", 153717},
        {Kind::City, "Paris", "Île-de-France, France", "Europe/Paris", 2138551}, // not listed
        {Kind::City, "Paris", "Texas, United States", "America/Chicago", 24782},
        {Kind::Country, "Vietnam", {}, "Asia/Ho_Chi_Minh", 0},
        {Kind::Country, "Viet Nam", {}, "Asia/Ho_Chi_Minh", 0},
        {Kind::Link, "Asia/Calcutta", {}, "Asia/Kolkata", 0},
        {Kind::Abbreviation, "IST", {}, "Asia/Kolkata", 0},
        {Kind::Abbreviation, "IST", {}, "Asia/Jerusalem", 0},
        {Kind::Abbreviation, "IDT", {}, "Asia/Jerusalem", 0},
        {Kind::Abbreviation, "GMT", {}, "Europe/Dublin", 0},
        {Kind::Abbreviation, "IST", {}, "Europe/Dublin", 0},
        {Kind::Abbreviation, "GMT", {}, "Europe/London", 0},
    });
    return search;
}

// A reading of the PC's clocks at `utc`, the PC's zone `localOffset` seconds east of UTC.
ClockReading readingAt(const QDateTime &utc, int localOffset)
{
    // The PC's wall time is stored in a QDateTime marked UTC, so the machine's own zone never
    // enters: utc 12:00 with localOffset 3600 gives 13:00.
    const QDateTime wall = utc.addSecs(localOffset);
    return {QDateTime(wall.date(), wall.time(), Qt::UTC), utc};
}

QDateTime utcAt(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}
} // namespace

void ZoneSearchTest::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    // Accents go, case folds, and the space between words is dropped.
    QTest::newRow("accents and case") << "São Paulo" << "saopaulo";
    QTest::newRow("underscores") << "Ho_Chi_Minh" << "hochiminh";
    QTest::newRow("punctuation") << "St. John's" << "stjohns";
    QTest::newRow("umlaut") << "ZÜRICH" << "zurich";
    // Letters with no Unicode decomposition are mapped one by one, some to two letters: ß to ss
    // and Æ to ae.
    QTest::newRow("letters without a decomposition") << "Øre Łódź Straße Æbeltoft"
                                                     << "orelodzstrasseaebeltoft";
    QTest::newRow("full-width letters") << "ＴＯＫＹＯ" << "tokyo";
    // Digits are kept while the slash and plus sign are dropped.
    QTest::newRow("digits stay") << "Etc/GMT+5" << "etcgmt5";
    // Text of separators alone folds to an empty string.
    QTest::newRow("nothing to search") << " -/. " << "";
}

void ZoneSearchTest::folding()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(FoldForSearch(text), folded);
}

void ZoneSearchTest::queries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");

    const QStringList tokyo{"Asia/Tokyo"};
    QTest::newRow("zone name") << "tokyo" << tokyo;
    QTest::newRow("any case") << "TOKYO" << tokyo;
    // A query matches the start of a word of a name.
    QTest::newRow("start of a name") << "tok" << tokyo;

    const QStringList newYork{"America/New York"};
    QTest::newRow("two words") << "new york" << newYork;
    QTest::newRow("without the space") << "newyork" << newYork;
    QTest::newRow("spaces around and between") << "  New   York " << newYork;
    QTest::newRow("whole tz id") << "America/New_York" << newYork;
    // "ork" lies inside "York" but starts no word, so it finds nothing.
    QTest::newRow("no match inside a word") << "ork" << QStringList();

    const QStringList saoPaulo{"America/Sao Paulo"};
    QTest::newRow("without accents") << "sao paulo" << saoPaulo;
    QTest::newRow("with accents") << "São Paulo" << saoPaulo;
    // Underscores in the query fold away like spaces, so the tz id's spelling works.
    QTest::newRow("as the tz id spells it") << "SAO_PAULO" << saoPaulo;

    QTest::newRow("island") << "lord howe" << QStringList{"Australia/Lord Howe"};
    // "UTC" matches Etc/UTC through the start of its second word.
    QTest::newRow("UTC") << "UTC" << QStringList{"Etc/UTC"};

    QTest::newRow("city that is no zone") << "mumbai" << QStringList{"Asia/Kolkata"};
    QTest::newRow("another") << "Milwaukee" << QStringList{"America/Chicago"};
    QTest::newRow("region") << "wisconsin" << QStringList{"America/Chicago"};
    QTest::newRow("country") << "vietnam" << QStringList{"Asia/Ho Chi Minh"};
    QTest::newRow("country, official spelling") << "Viet Nam" << QStringList{"Asia/Ho Chi Minh"};
    QTest::newRow("old tz name") << "calcutta" << QStringList{"Asia/Kolkata"};
    // Only the Texas Paris is found: the other alias points to Europe/Paris, which is not in the
    // list.
    QTest::newRow("city of an unlisted zone left out")
        << "paris" << QStringList{"America/Chicago"};

    // Every zone an ambiguous abbreviation stands for, in list order, then the names it
    // starts; a part of an abbreviation is no abbreviation.
    QTest::newRow("IST: India, Israel, Ireland")
        << "IST"
        << QStringList{"Asia/Jerusalem", "Asia/Kolkata", "Europe/Dublin", "Europe/Istanbul"};
    QTest::newRow("abbreviation in lower case")
        << "gmt" << QStringList{"Europe/Dublin", "Europe/London"};
    // "is" is no abbreviation of any zone, so only Istanbul's name matches it.
    QTest::newRow("part of an abbreviation") << "is" << QStringList{"Europe/Istanbul"};

    // Whole names first, then starts of names, then starts of later words.
    QTest::newRow("a city called York before New York")
        << "york" << QStringList{"Europe/London", "America/New York"};
    // The zones beginning with "America", "Asia" or "Australia" match at their first word; Etc/UTC
    // and the Europe zones do not.
    QTest::newRow("every zone a name starts, in list order")
        << "a" << QStringList{"America/Chicago", "America/New York", "America/Sao Paulo",
                              "America/St Johns", "Asia/Ho Chi Minh", "Asia/Jerusalem",
                              "Asia/Kolkata", "Asia/Tokyo", "Australia/Lord Howe"};

    QTest::newRow("no match") << "xyzzy" << QStringList();
    // An empty query finds nothing rather than every zone.
    QTest::newRow("empty query") << "" << QStringList();
    QTest::newRow("punctuation only") << "-/" << QStringList();
}

void ZoneSearchTest::queries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    const TZoneSearch search = fixtureSearch();
    QCOMPARE(textsOf(search.Find(query)), found);
}

void ZoneSearchTest::foundByNames()
{
    const TZoneSearch search = fixtureSearch();
    // Anything but exactly one match gives an empty ZoneMatch, so the comparisons fail instead of
    // checking an arbitrary first match.
    const auto only = [&search](const char *query) {
        const QList<ZoneMatch> matches = search.Find(QLatin1String(query));
        return matches.size() == 1 ? matches.first() : ZoneMatch{};
    };
    // A zone found by its own name says nothing more, even where an alias matches too.
    QCOMPARE(only("tokyo").foundBy, QString());
    QCOMPARE(only("tokyo").kind, Kind::Zone);
    QCOMPARE(only("sao paulo").foundBy, QString());
    // A city is named with its place after a comma.
    QCOMPARE(only("mumbai").foundBy, QStringLiteral("Mumbai, Maharashtra, India"));
    QCOMPARE(only("mumbai").kind, Kind::City);
    // A link shows its old tz name as it stands, with the slash.
    QCOMPARE(only("calcutta").foundBy, QStringLiteral("Asia/Calcutta"));
    QCOMPARE(only("vietnam").foundBy, QStringLiteral("Vietnam"));
    QCOMPARE(only("IDT").foundBy, QStringLiteral("IDT"));
    QCOMPARE(only("IDT").kind, Kind::Abbreviation);
    // A region is found under its country.
    QCOMPARE(only("wisc").foundBy, QStringLiteral("Wisconsin, United States"));
}

void ZoneSearchTest::newZonesDropOldAliases()
{
    TZoneSearch search = fixtureSearch();
    // Replacing the zones leaves one zone and no aliases: Mumbai is gone although its zone is
    // still listed, while Kolkata's own name still matches.
    search.SetZones({{"Asia/Kolkata", "Asia/Kolkata"}});
    QCOMPARE(search.zoneCount(), 1);
    QVERIFY(search.Find(QStringLiteral("mumbai")).isEmpty());
    QCOMPARE(search.Find(QStringLiteral("kolkata")).size(), 1);
}

void ZoneSearchTest::offsetText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    // An offset is shown as sign, hours, and minutes only when they are not zero; zero has no
    // sign.
    QTest::newRow("half hour") << 19800 << "+5:30";
    QTest::newRow("quarter hour") << 45900 << "+12:45";
    QTest::newRow("negative half hour") << -12600 << "-3:30";
    QTest::newRow("whole hours") << 32400 << "+9";
    QTest::newRow("negative whole hours") << -36000 << "-10";
    QTest::newRow("zero") << 0 << "0";
    // 19830 seconds is 5:30:30, and the seconds are cut off rather than rounded.
    QTest::newRow("seconds dropped") << 19830 << "+5:30";
}

void ZoneSearchTest::offsetText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(OffsetText(seconds), text);
}

void ZoneSearchTest::offsetsAtInstants_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<int>("localOffset");
    QTest::addColumn<QString>("text");

    // The local figure is the zone's offset less the PC's: 5:30 - 1:00 gives +4:30.
    QTest::newRow("India from Central Europe")
        << "Asia/Kolkata" << utcAt(2025, 1, 15, 12) << 3600 << "UTC+5:30, local +4:30";
    // 12:00 UTC plus 12:45 is 00:45 on the next day.
    QTest::newRow("Chatham Islands in their winter, next day")
        << "Pacific/Chatham" << utcAt(2025, 7, 15, 12) << 0 << "UTC+12:45, local +12:45, next day";
    // 02:00 UTC less 3:30 is 22:30 on the day before.
    QTest::newRow("Newfoundland, previous day")
        << "America/St_Johns" << utcAt(2025, 1, 15, 2) << 0 << "UTC-3:30, local -3:30, previous day";
    QTest::newRow("London in winter from London")
        << "Europe/London" << utcAt(2025, 1, 15, 12) << 0 << "UTC+0, same as local";
    QTest::newRow("London from India")
        << "Europe/London" << utcAt(2025, 1, 15, 12) << 19800 << "UTC+0, local -5:30";
    // 20:00 UTC is 05:00 the next day in Tokyo and 15:00 in New York; 9 - (-5) gives +14.
    QTest::newRow("Tokyo from New York, next day")
        << "Asia/Tokyo" << utcAt(2025, 1, 15, 20) << -18000 << "UTC+9, local +14, next day";
    // 00:00 UTC is 14:00 the day before in Honolulu and 11:00 in Sydney; -10 - 11 gives -21.
    QTest::newRow("Honolulu from Sydney, previous day")
        << "Pacific/Honolulu" << utcAt(2025, 1, 15, 0) << 39600 << "UTC-10, local -21, previous day";
    // New York's clocks go forward at 07:00 UTC on 9 March 2025.
    QTest::newRow("New York, a minute before the change")
        << "America/New_York" << utcAt(2025, 3, 9, 6, 59) << 0 << "UTC-5, local -5";
    QTest::newRow("New York, at the change")
        << "America/New_York" << utcAt(2025, 3, 9, 7) << 0 << "UTC-4, local -4";
}

void ZoneSearchTest::offsetsAtInstants()
{
    QFETCH(QString, zone);
    QFETCH(QDateTime, utc);
    QFETCH(int, localOffset);
    QFETCH(QString, text);
    const QTimeZone tz(zone.toUtf8());
    // A zone missing from the system's database fails here with its name, not as a wrong text
    // below.
    QVERIFY2(tz.isValid(), qPrintable(zone));
    const ClockReading now = readingAt(utc, localOffset);
    // With no entry given, the offset comes from the QTimeZone.
    QCOMPARE(ZoneOffsetsText(ZoneOffsetAt(tz, nullptr, now), now), text);
}

// Hand-made zones that the tz database does not know keep the rules their clocks use.
void ZoneSearchTest::offsetsOfZonesWithoutTzData()
{
    TTimeZoneEntry india;
    // Only a bias is given: 330 minutes east and no daylight saving.
    india.Tzi = ZoneRules(-330);
    india.SetTransitionYear(2025);
    TTimeZoneEntry eastern;
    // Same bias as the New York record in tst_zonedatabase, with rules that must make July an hour
    // ahead of January.
    eastern.Tzi = ZoneRules(300, 3, 2, 11, 1);
    eastern.SetTransitionYear(2025);

    const ClockReading january = readingAt(utcAt(2025, 1, 15, 12), 0);
    const ClockReading july = readingAt(utcAt(2025, 7, 15, 12), 0);
    // With an invalid QTimeZone the entry's rules decide: -(-330) minutes times 60 is 19800
    // seconds.
    QCOMPARE(ZoneOffsetAt(QTimeZone(), &india, july), 19800);
    QCOMPARE(ZoneOffsetAt(QTimeZone(), &eastern, january), -18000);
    QCOMPARE(ZoneOffsetAt(QTimeZone(), &eastern, july), -14400);
    // With neither a valid zone nor an entry, the offset is 0.
    QCOMPARE(ZoneOffsetAt(QTimeZone(), nullptr, july), 0);
}

QTEST_APPLESS_MAIN(ZoneSearchTest)
#include "tst_zonesearch.moc"
