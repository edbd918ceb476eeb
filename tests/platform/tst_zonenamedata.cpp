#include "FakeTimeSource.h"
#include "platform/ZoneNameData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>

// The readers of the zones' other names: the tz database's tables and links, iso-codes'
// country names, GeoNames' cities as libgeonames carries them, and the abbreviations of the
// zones' times. Hand-made files show each format's corners; the installed data shows that
// the real files read as they should.
class ZoneNameDataTest : public QObject
{
    Q_OBJECT
private slots:
    void tzTables();
    void isoCodesCountryNames();
    void citiesInABundle_data();
    void citiesInABundle();
    void damagedCitiesGiveNone_data();
    void damagedCitiesGiveNone();
    void sourceOverMissingFiles();
    void abbreviationsOfAYear();
    void installedData();
};

// A city as the fixtures write it.
struct City {
    QByteArray name, region, country, zone;
    quint32 population;
};
Q_DECLARE_METATYPE(City)

namespace {

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void padTo(QByteArray &bytes, int alignment)
{
    while (bytes.size() % alignment)
        bytes.append('\0');
}

// Appends the end offsets of a GVariant container, as wide as its whole size needs.
void appendOffsets(QByteArray &bytes, const QList<qsizetype> &ends)
{
    int width = 1;
    while (width < 8 && bytes.size() + ends.size() * width > (qint64(1) << (8 * width)) - 1)
        width *= 2;
    for (const qsizetype end : ends) {
        char le[8];
        qToLittleEndian(quint64(end), le);
        bytes.append(le, width);
    }
}

// libgeonames' compiled cities: "a(sssssssudd)".
QByteArray serializeCities(const QList<City> &cities)
{
    QByteArray array;
    QList<qsizetype> elementEnds;
    for (const City &city : cities) {
        padTo(array, 8);
        QByteArray element;
        QList<qsizetype> ends;
        for (const QByteArray &text : {QByteArray("42"), city.name, QByteArray("01"), city.region,
                                       QByteArray("XX"), city.country, city.zone}) {
            element += text + '\0';
            ends.prepend(element.size()); // a structure lists them last first
        }
        padTo(element, 4);
        append32(element, city.population);
        padTo(element, 8);
        const double coordinates[2] = {12.5, -45.25};
        element.append(reinterpret_cast<const char *>(coordinates), sizeof coordinates);
        appendOffsets(element, ends);
        array += element;
        elementEnds.append(array.size());
    }
    appendOffsets(array, elementEnds);
    return array;
}

// A GResource bundle holding one file, "/org/example/cities.compiled": two items, the
// folder and the file under it, as glib-compile-resources writes them.
QByteArray bundleOf(const QByteArray &file, bool compressed)
{
    QByteArray stored = compressed ? qCompress(file).mid(4) : file + '\0';
    QByteArray value;
    append32(value, quint32(file.size()));
    append32(value, compressed ? 1 : 0);
    value += stored + '\0' + "(uuay)";

    const QByteArray folderKey = "/org/example/";
    const QByteArray fileKey = "cities.compiled";
    const quint32 root = 24;
    const quint32 items = root + 8 + 4; // no bloom words, one bucket
    const quint32 keys = items + 2 * 24;
    const quint32 valueAt = keys + quint32(folderKey.size() + fileKey.size());

    QByteArray bundle = "GVariant";
    append32(bundle, 0);
    append32(bundle, 0);
    append32(bundle, root);
    append32(bundle, keys);
    append32(bundle, 0); // bloom words
    append32(bundle, 1); // buckets
    append32(bundle, 0);
    const auto item = [&](quint32 parent, quint32 keyStart, const QByteArray &key, char type,
                          quint32 start, quint32 end) {
        append32(bundle, 0);
        append32(bundle, parent);
        append32(bundle, keyStart);
        char size[2];
        qToLittleEndian(quint16(key.size()), size);
        bundle.append(size, 2);
        bundle.append(type).append('\0');
        append32(bundle, start);
        append32(bundle, end);
    };
    item(0xffffffffu, keys, folderKey, 'L', 0, 0);
    item(0, keys + quint32(folderKey.size()), fileKey, 'v', valueAt,
         valueAt + quint32(value.size()));
    bundle += folderKey + fileKey + value;
    return bundle;
}

// A library around a bundle: code before it, with the signature in its text too.
QByteArray libraryAround(const QByteArray &bundle)
{
    QByteArray library = QByteArray("\x7f" "ELF then code, a string GVariant") + QByteArray(93, 'x');
    padTo(library, 8);
    library += "GVariant, but no bundle here: ";
    padTo(library, 8);
    return library + bundle + QByteArray(40, '\0');
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QList<City> fixtureCities = {
    {"Mumbai", "Maharashtra", "India", "Asia/Kolkata", 12691836},
    {"Milwaukee", "Wisconsin", "United States", "America/Chicago", 600155},
    {"Green Bay", "Wisconsin", "United States", "America/Chicago", 107395},
    {"Calcutta of old", "West Bengal", "India", "Asia/Calcutta", 4631392}, // a link
    {"Singapore", "", "Singapore", "Asia/Singapore", 3547809},
};

bool hasAlias(const QList<ZoneAlias> &aliases, ZoneAlias::Kind kind, const QString &name,
              const QString &zone, const QString &context = QString())
{
    for (const ZoneAlias &alias : aliases)
        if (alias.kind == kind && alias.name == name && alias.zoneId == zone &&
            (context.isNull() || alias.context == context))
            return true;
    return false;
}

qsizetype countOf(const QList<ZoneAlias> &aliases, ZoneAlias::Kind kind)
{
    return std::count_if(aliases.cbegin(), aliases.cend(),
                         [kind](const ZoneAlias &alias) { return alias.kind == kind; });
}
} // namespace

void ZoneNameDataTest::tzTables()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("tzdata.zi"), "# version 2025b\n"
                                         "Z Asia/Kolkata 5:53:28 - LMT 1854 Jun 28\n"
                                         "L Asia/Kolkata Asia/Calcutta\n"
                                         "L America/Chicago  US/Central\n"
                                         "L Broken\n");
    const QHash<QString, QString> links = ReadZoneLinks(dir.filePath("tzdata.zi"));
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.value("Asia/Calcutta"), QStringLiteral("Asia/Kolkata"));
    QCOMPARE(links.value("US/Central"), QStringLiteral("America/Chicago"));

    writeFile(dir.filePath("zone1970.tab"), "# comment\tnot\ta zone\n"
                                            "IN\t+2232+08822\tAsia/Kolkata\n"
                                            "TH,KH,VN\t+1345+10031\tAsia/Bangkok\tnorth Vietnam\n"
                                            "VN\t+1045+10640\tAsia/Ho_Chi_Minh\tsouth Vietnam\n"
                                            "short line\n");
    const QMultiHash<QString, QString> zones = ReadCountryZones(dir.filePath("zone1970.tab"));
    QCOMPARE(zones.values("IN"), QStringList{"Asia/Kolkata"});
    QStringList vietnam = zones.values("VN");
    vietnam.sort();
    QCOMPARE(vietnam, (QStringList{"Asia/Bangkok", "Asia/Ho_Chi_Minh"}));
    QCOMPARE(zones.values("KH"), QStringList{"Asia/Bangkok"});
    QCOMPARE(zones.size(), 5);

    writeFile(dir.filePath("iso3166.tab"), "#code\tname\nVN\tVietnam\nGB\tBritain (UK)\n");
    const QMultiHash<QString, QString> names = ReadCountryNameTable(dir.filePath("iso3166.tab"));
    QCOMPARE(names.values("VN"), QStringList{"Vietnam"});
    QCOMPARE(names.values("GB"), QStringList{"Britain (UK)"});
    QCOMPARE(names.size(), 2);

    QVERIFY(ReadZoneLinks(dir.filePath("missing")).isEmpty());
    QVERIFY(ReadCountryZones(dir.filePath("missing")).isEmpty());
}

void ZoneNameDataTest::isoCodesCountryNames()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("iso.json"), R"({"3166-1": [
        {"alpha_2": "VN", "alpha_3": "VNM", "common_name": "Vietnam", "name": "Viet Nam",
         "official_name": "Socialist Republic of Viet Nam"},
        {"alpha_2": "IN", "name": "India", "official_name": "Republic of India"},
        {"alpha_3": "XXX", "name": "No code"}
    ]})");
    const QMultiHash<QString, QString> names = ReadIsoCodesCountryNames(dir.filePath("iso.json"));
    QStringList vietnam = names.values("VN");
    vietnam.sort();
    QCOMPARE(vietnam, (QStringList{"Socialist Republic of Viet Nam", "Viet Nam", "Vietnam"}));
    QCOMPARE(names.values("IN").size(), 2);
    QCOMPARE(names.size(), 5);

    writeFile(dir.filePath("broken.json"), "{\"3166-1\": [ {\"alpha_2\": ");
    QVERIFY(ReadIsoCodesCountryNames(dir.filePath("broken.json")).isEmpty());
}

void ZoneNameDataTest::citiesInABundle_data()
{
    QTest::addColumn<QList<City>>("cities");
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<bool>("inLibrary");
    QTest::newRow("compressed, in a library") << fixtureCities << true << true;
    QTest::newRow("stored, bundle alone") << fixtureCities << false << false;
    // Elements over 255 bytes have 2-byte offsets; an array over 64 KiB 4-byte ones.
    const City longName{QByteArray(300, 'a'), "Region", "Country", "Etc/UTC", 1};
    QTest::newRow("wide offsets") << QList<City>(300, longName) << true << false;
}

void ZoneNameDataTest::citiesInABundle()
{
    QFETCH(QList<City>, cities);
    QFETCH(bool, compressed);
    QFETCH(bool, inLibrary);
    const QByteArray bundle = bundleOf(serializeCities(cities), compressed);
    const QByteArray file =
        ResourceFromBundle(inLibrary ? libraryAround(bundle) : bundle, "/cities.compiled");
    QVERIFY(ResourceFromBundle(bundle, "/other.compiled").isEmpty());

    const QList<GeoCity> read = DecodeGeoNamesCities(file);
    QCOMPARE(read.size(), cities.size());
    for (qsizetype i = 0; i < cities.size(); ++i) {
        QCOMPARE(read[i].name, QString::fromUtf8(cities[i].name));
        QCOMPARE(read[i].region, QString::fromUtf8(cities[i].region));
        QCOMPARE(read[i].country, QString::fromUtf8(cities[i].country));
        QCOMPARE(read[i].zoneId, QString::fromUtf8(cities[i].zone));
        QCOMPARE(read[i].population, cities[i].population);
    }
}

void ZoneNameDataTest::damagedCitiesGiveNone_data()
{
    const QByteArray good = serializeCities(fixtureCities);
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << good.left(good.size() - 3);
    QTest::newRow("an offset past the end") << QByteArray(good).replace(good.size() - 1, 1, "\xff");
    // Another shape: one string fewer per city.
    QByteArray other;
    {
        QByteArray element = QByteArray("Mumbai") + '\0' + "India" + '\0';
        element += QByteArray(2, '\0');
        append32(element, 5);
        element.append(char(13)).append(char(7)); // the strings' ends
        other = element;
        other.append(char(other.size()));
    }
    QTest::newRow("other element type") << other;
}

void ZoneNameDataTest::damagedCitiesGiveNone()
{
    QFETCH(QByteArray, data);
    QVERIFY(DecodeGeoNamesCities(data).isEmpty());
}

// Each missing file takes its own names away and no others.
void ZoneNameDataTest::sourceOverMissingFiles()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("tzdata.zi"), "L Asia/Kolkata Asia/Calcutta\n");
    writeFile(dir.filePath("zone.tab"), "VN\t+1045+10640\tAsia/Saigon\n");
    writeFile(dir.filePath("iso3166.tab"), "VN\tVietnam\n");
    writeFile(dir.filePath("cities.gresource"), bundleOf(serializeCities(fixtureCities), true));
    FakeTimeSource clock;
    clock.setLocal(QDate(2025, 6, 1), QTime(12, 0));

    const ZoneNameFiles all{dir.path(), dir.filePath("none.json"), dir.filePath("cities.gresource")};
    const QList<ZoneAlias> aliases = SystemZoneNameSource(clock, all).aliases({"Asia/Kolkata"});
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::Link, "Asia/Calcutta", "Asia/Kolkata"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::Country, "Vietnam", "Asia/Saigon"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::City, "Mumbai", "Asia/Kolkata", "Maharashtra, India"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::City, "Calcutta of old", "Asia/Kolkata"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::City, "Singapore", "Asia/Singapore", "Singapore"));
    // A region once per zone, under its largest city's population.
    QCOMPARE(countOf(aliases, ZoneAlias::Kind::Region), 3);
    for (const ZoneAlias &alias : aliases)
        if (alias.kind == ZoneAlias::Kind::Region && alias.name == QLatin1String("Wisconsin"))
            QCOMPARE(alias.population, 600155u);
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::Abbreviation, "IST", "Asia/Kolkata"));

    const ZoneNameFiles noCities{dir.path(), {}, dir.filePath("none")};
    const QList<ZoneAlias> fewer = SystemZoneNameSource(clock, noCities).aliases({"Asia/Kolkata"});
    QCOMPARE(countOf(fewer, ZoneAlias::Kind::City), 0);
    QVERIFY(hasAlias(fewer, ZoneAlias::Kind::Country, "Vietnam", "Asia/Saigon"));

    const ZoneNameFiles nothing{dir.filePath("none"), {}, {}};
    QCOMPARE(SystemZoneNameSource(clock, nothing).aliases({"Not/A_Zone"}).size(), 0);
}

void ZoneNameDataTest::abbreviationsOfAYear()
{
    const QList<ZoneAlias> aliases = ZoneAbbreviations(
        {"Asia/Kolkata", "Asia/Jerusalem", "Europe/Dublin", "America/Sao_Paulo", "No/Such_Zone"},
        2025);
    QStringList found;
    for (const ZoneAlias &alias : aliases) {
        QCOMPARE(alias.kind, ZoneAlias::Kind::Abbreviation);
        found << alias.zoneId + u' ' + alias.name;
    }
    found.sort();
    // Israel's and Ireland's summer names too; São Paulo has only "-03", no name.
    QCOMPARE(found, (QStringList{"Asia/Jerusalem IDT", "Asia/Jerusalem IST", "Asia/Kolkata IST",
                                 "Europe/Dublin GMT", "Europe/Dublin IST"}));
}

// The installed packages (tzdata, iso-codes, libgeonames0) find what a user would type.
void ZoneNameDataTest::installedData()
{
    const ZoneNameFiles files = ZoneNameFiles::System();
    QVERIFY2(!files.geoNames.isEmpty(),
             "libgeonames0 is not installed; scripts/install-deps installs it");
    FakeTimeSource clock;
    clock.setLocal(QDate(2025, 6, 1), QTime(12, 0));
    const QList<ZoneAlias> aliases = SystemZoneNameSource(clock).aliases(
        {"Asia/Kolkata", "America/Chicago", "Asia/Ho_Chi_Minh"});
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::City, "Mumbai", "Asia/Kolkata"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::City, "Milwaukee", "America/Chicago"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::City, "São Paulo", "America/Sao_Paulo"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::Country, "Vietnam", "Asia/Ho_Chi_Minh"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::Country, "Viet Nam", "Asia/Ho_Chi_Minh"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::Link, "Asia/Calcutta", "Asia/Kolkata"));
    QVERIFY(hasAlias(aliases, ZoneAlias::Kind::Abbreviation, "IST", "Asia/Kolkata"));
    QVERIFY(countOf(aliases, ZoneAlias::Kind::City) > 20000);
}

QTEST_APPLESS_MAIN(ZoneNameDataTest)
#include "tst_zonenamedata.moc"
