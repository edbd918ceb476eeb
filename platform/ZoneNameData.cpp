#include "platform/ZoneNameData.h"

#include "platform/ZoneDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QSet>
#include <QTimeZone>
#include <QtEndian>
#include <optional>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The tab-separated lines of a table of the tz database, comments and blank lines left out.
QList<QList<QByteArray>> tableRows(const QString &path)
{
    QList<QList<QByteArray>> rows;
    for (const QByteArray &line : contentsOf(path).split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        rows.append(line.split('\t'));
    }
    return rows;
}

// ---- GResource bundles (GVDB files) ----------------------------------------------------
//
// A bundle starts with the signature "GVariant", a version (0), options, and the pointer
// (start, end) to its root hash table. The table holds a 32-bit bloom-filter word count
// (low 27 bits) and a bucket count, those words and buckets, then 24-byte items:
// hash, parent item, key start, key size (16 bits), type, padding, value pointer. An item's
// key follows its parent's. A file is an item of type 'v' whose value is a serialized
// variant of type "(uuay)": size, flags (1: zlib-compressed) and the bytes. All numbers
// are little-endian.

std::optional<quint32> le32At(QByteArrayView bytes, qint64 at)
{
    if (at < 0 || at + 4 > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

constexpr qint64 itemSize = 24;
constexpr quint32 noParent = 0xffffffffu;
constexpr quint32 compressedFlag = 1;
// Far more than any list of cities needs (libgeonames' is 2.3 MB): a damaged size field
// must not make the program ask for gigabytes.
constexpr quint32 largestFile = 64 * 1024 * 1024;

QByteArray fileOfBundle(QByteArrayView bundle, QByteArrayView pathSuffix)
{
    if (bundle.size() < 24 || !bundle.startsWith("GVariant") || le32At(bundle, 8) != 0u)
        return {};
    const qint64 rootStart = *le32At(bundle, 16);
    const qint64 rootEnd = *le32At(bundle, 20);
    const auto bloomWords = le32At(bundle, rootStart);
    const auto buckets = le32At(bundle, rootStart + 4);
    if (!bloomWords || !buckets || rootEnd > bundle.size() || rootEnd < rootStart)
        return {};
    const qint64 itemsStart = rootStart + 8 + 4 * (qint64(*bloomWords & 0x07ffffffu) + *buckets);
    if (itemsStart > rootEnd)
        return {};
    const qint64 items = (rootEnd - itemsStart) / itemSize;

    const auto item = [&](qint64 index) { return itemsStart + index * itemSize; };
    // The whole key of an item: its parents' keys, then its own. A chain longer than the
    // table is a loop in a damaged file.
    const auto keyOf = [&](qint64 index) -> std::optional<QByteArray> {
        QByteArray key;
        for (qint64 steps = 0; index != noParent; ++steps) {
            if (index < 0 || index >= items || steps > items)
                return std::nullopt;
            const qint64 at = item(index);
            const qint64 start = *le32At(bundle, at + 8);
            const qint64 size = qFromLittleEndian<quint16>(bundle.data() + at + 12);
            if (start + size > bundle.size())
                return std::nullopt;
            key.prepend(bundle.sliced(start, size).toByteArray());
            index = *le32At(bundle, at + 4);
        }
        return key;
    };

    for (qint64 index = 0; index < items; ++index) {
        const qint64 at = item(index);
        if (bundle[at + 14] != 'v')
            continue;
        const std::optional<QByteArray> key = keyOf(index);
        if (!key || !key->endsWith(pathSuffix.toByteArray()))
            continue;
        const qint64 start = *le32At(bundle, at + 16);
        const qint64 end = *le32At(bundle, at + 20);
        if (end > bundle.size() || end < start)
            return {};
        // A variant is its value, a zero byte and its type.
        const QByteArrayView variant = bundle.sliced(start, end - start);
        const qsizetype zero = variant.lastIndexOf('\0');
        if (zero < 8 || variant.sliced(zero + 1) != "(uuay)")
            return {};
        const quint32 size = *le32At(variant, 0);
        const quint32 flags = *le32At(variant, 4);
        if (size > largestFile)
            return {};
        const QByteArrayView stored = variant.sliced(8, zero - 8);
        if (!(flags & compressedFlag))
            return size <= stored.size() ? stored.first(size).toByteArray() : QByteArray();
        // qUncompress wants the inflated size first, big-endian.
        QByteArray zlib(4, '\0');
        qToBigEndian<quint32>(size, zlib.data());
        zlib += stored.toByteArray();
        const QByteArray inflated = qUncompress(zlib);
        return inflated.size() == qsizetype(size) ? inflated : QByteArray();
    }
    return {};
}

// ---- serialized GVariant values --------------------------------------------------------
//
// A container of variable-sized members ends with the end offsets of those members, each
// as wide as the container's size needs (1, 2, 4 or 8 bytes). An array lists them in
// order; a structure lists those of every variable-sized member but the last, in reverse.

int offsetWidth(qint64 size)
{
    return size <= 0xff ? 1 : size <= 0xffff ? 2 : size <= 0xffffffffLL ? 4 : 8;
}

qint64 offsetAt(QByteArrayView bytes, qint64 at, int width)
{
    switch (width) {
    case 1: return quint8(bytes[at]);
    case 2: return qFromLittleEndian<quint16>(bytes.data() + at);
    case 4: return qFromLittleEndian<quint32>(bytes.data() + at);
    default: return qint64(qFromLittleEndian<quint64>(bytes.data() + at));
    }
}

qint64 alignedTo(qint64 at, qint64 alignment)
{
    return (at + alignment - 1) / alignment * alignment;
}

// The cities come country by country, region by region, so a city's region, country and
// zone are mostly those of the city before: that copy is shared rather than made again.
struct RepeatedText {
    QString operator()(QByteArrayView utf8)
    {
        if (utf8 != last) {
            last = utf8;
            text = QString::fromUtf8(utf8);
        }
        return text;
    }
    QByteArrayView last;
    QString text;
};

struct SharedTexts {
    RepeatedText region, country, zone;
};

// One "(sssssssudd)": seven strings, a 32-bit number and two doubles.
std::optional<GeoCity> decodeCity(QByteArrayView element, SharedTexts &shared)
{
    constexpr int strings = 7;
    const qint64 size = element.size();
    const int width = offsetWidth(size);
    const qint64 offsets = size - qint64(strings) * width;
    if (offsets < 0)
        return std::nullopt;
    QByteArrayView texts[strings];
    qint64 start = 0;
    for (int i = 0; i < strings; ++i) {
        const qint64 end = offsetAt(element, size - qint64(i + 1) * width, width);
        if (end <= start || end > offsets || element[end - 1] != '\0')
            return std::nullopt;
        texts[i] = element.sliced(start, end - start - 1);
        start = end;
    }
    const qint64 population = alignedTo(start, 4);
    const qint64 coordinates = alignedTo(population + 4, 8);
    if (coordinates + 16 != offsets)
        return std::nullopt;
    GeoCity city;
    city.name = QString::fromUtf8(texts[1]);
    city.region = shared.region(texts[3]);
    city.country = shared.country(texts[5]);
    city.zoneId = shared.zone(texts[6]);
    city.population = qFromLittleEndian<quint32>(element.data() + population);
    return city;
}

// A zone's name after its links are followed: "Asia/Calcutta" → "Asia/Kolkata".
QString followLinks(const QHash<QString, QString> &links, QString id)
{
    for (int step = 0; step < 4; ++step) { // links point at zones; a chain is a damaged file
        const auto target = links.constFind(id);
        if (target == links.cend())
            break;
        id = *target;
    }
    return id;
}

struct RegionKey {
    QString region, country, zone;
    bool operator==(const RegionKey &) const = default;
};

size_t qHash(const RegionKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.region, key.country, key.zone);
}

struct Region {
    QString context;     // "Region, Country", shared by its cities
    qsizetype alias = -1; // its own alias
};

bool isNumericAbbreviation(const QString &name)
{
    return name.isEmpty() || name[0] == QLatin1Char('+') || name[0] == QLatin1Char('-') ||
           name[0].isDigit();
}

} // namespace

QHash<QString, QString> ReadZoneLinks(const QString &tzdataZi)
{
    QHash<QString, QString> links;
    for (const QByteArray &line : contentsOf(tzdataZi).split('\n')) {
        if (!line.startsWith("L "))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 3)
            links.insert(QString::fromUtf8(words[2]), QString::fromUtf8(words[1]));
    }
    return links;
}

QMultiHash<QString, QString> ReadCountryZones(const QString &table)
{
    QMultiHash<QString, QString> zones;
    for (const QList<QByteArray> &columns : tableRows(table)) {
        if (columns.size() < 3)
            continue;
        const QString zone = QString::fromUtf8(columns[2].trimmed());
        for (const QByteArray &code : columns[0].split(','))
            zones.insert(QString::fromUtf8(code.trimmed()), zone);
    }
    return zones;
}

QMultiHash<QString, QString> ReadCountryNameTable(const QString &path)
{
    QMultiHash<QString, QString> names;
    for (const QList<QByteArray> &columns : tableRows(path))
        if (columns.size() >= 2)
            names.insert(QString::fromUtf8(columns[0].trimmed()),
                         QString::fromUtf8(columns[1].trimmed()));
    return names;
}

QMultiHash<QString, QString> ReadIsoCodesCountryNames(const QString &path)
{
    QMultiHash<QString, QString> names;
    const QJsonValue countries = QJsonDocument::fromJson(contentsOf(path))[u"3166-1"];
    for (const QJsonValue country : countries.toArray()) {
        const QString code = country[u"alpha_2"].toString();
        if (code.isEmpty())
            continue;
        for (const char16_t *field : {u"name", u"common_name", u"official_name"}) {
            const QString name = country[field].toString();
            if (!name.isEmpty())
                names.insert(code, name);
        }
    }
    return names;
}

QList<GeoCity> DecodeGeoNamesCities(QByteArrayView data)
{
    const qint64 size = data.size();
    if (size == 0)
        return {};
    const int width = offsetWidth(size);
    const qint64 offsets = offsetAt(data, size - width, width);
    if (offsets < 0 || offsets > size - width || (size - offsets) % width != 0)
        return {};
    QList<GeoCity> cities;
    cities.reserve((size - offsets) / width);
    SharedTexts shared;
    qint64 start = 0;
    for (qint64 at = offsets; at < size; at += width) {
        const qint64 end = offsetAt(data, at, width);
        if (end < start || end > offsets)
            return {};
        const std::optional<GeoCity> city = decodeCity(data.sliced(start, end - start), shared);
        if (!city)
            return {};
        cities.append(*city);
        start = alignedTo(end, 8); // each element starts at its own alignment, a double's
    }
    return cities;
}

QByteArray ResourceFromBundle(QByteArrayView bytes, QByteArrayView pathSuffix)
{
    // A library carries its bundle in a section of its own, 8-byte aligned; the signature
    // may also turn up elsewhere in it, so every place it starts is tried.
    for (qsizetype at = bytes.indexOf("GVariant"); at >= 0;
         at = bytes.indexOf("GVariant", at + 1)) {
        if (at % 8 != 0)
            continue;
        QByteArray file = fileOfBundle(bytes.sliced(at), pathSuffix);
        if (!file.isEmpty())
            return file;
    }
    return {};
}

QList<ZoneAlias> ZoneAbbreviations(const QStringList &zoneIds, int year)
{
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
    QList<ZoneAlias> aliases;
    for (const QString &id : zoneIds) {
        const QTimeZone zone(id.toUtf8());
        if (!zone.isValid())
            continue;
        QStringList names{zone.abbreviation(from)};
        for (const QTimeZone::OffsetData &change : zone.transitions(from, to))
            names << change.abbreviation;
        names.removeDuplicates();
        for (const QString &name : std::as_const(names))
            if (!isNumericAbbreviation(name))
                aliases.append({ZoneAlias::Kind::Abbreviation, name, {}, id, 0});
    }
    return aliases;
}

ZoneNameFiles ZoneNameFiles::System()
{
    ZoneNameFiles files;
    files.tzDirectory = TzDatabaseZoneSource::SystemDirectory();
    files.isoCodes = QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json");
    // Debian puts the library in the multiarch folder, where Qt's own libraries are.
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::LibrariesPath),
                                 QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64")};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral("libgeonames.so.0"));
        if (QFile::exists(path)) {
            files.geoNames = path;
            break;
        }
    }
    return files;
}

QList<ZoneAlias> SystemZoneNameSource::aliases(const QStringList &zoneIds) const
{
    const ZoneNameFiles files = m_files ? *m_files : ZoneNameFiles::System();
    const QDir tz(files.tzDirectory);
    const QHash<QString, QString> links = ReadZoneLinks(tz.filePath(QStringLiteral("tzdata.zi")));
    QList<ZoneAlias> aliases;

    for (auto link = links.cbegin(); link != links.cend(); ++link)
        aliases.append({ZoneAlias::Kind::Link, QString(link.key()).replace(u'_', u' '), {},
                        followLinks(links, link.value()), 0});

    aliases += ZoneAbbreviations(zoneIds, m_clock.now().local.date().year());

    // zone.tab names each country's principal zones; zone1970.tab, its successor, also
    // lists a zone under every country that has shared its clock since 1970, which would
    // list Bangkok under Vietnam. The newer table serves when the older is gone.
    QMultiHash<QString, QString> countryZones = ReadCountryZones(tz.filePath(QStringLiteral("zone.tab")));
    if (countryZones.isEmpty())
        countryZones = ReadCountryZones(tz.filePath(QStringLiteral("zone1970.tab")));
    // The tz database's short names first: of two names a query matches equally well, the
    // first is the one shown ("Vietnam" rather than "Viet Nam").
    const QMultiHash<QString, QString> tzNames =
        ReadCountryNameTable(tz.filePath(QStringLiteral("iso3166.tab")));
    const QMultiHash<QString, QString> isoNames = ReadIsoCodesCountryNames(files.isoCodes);
    for (const QString &code : countryZones.uniqueKeys()) {
        QStringList names = tzNames.values(code) + isoNames.values(code);
        names.removeDuplicates();
        for (const QString &zone : countryZones.values(code))
            for (const QString &name : std::as_const(names))
                aliases.append({ZoneAlias::Kind::Country, name, {}, followLinks(links, zone), 0});
    }

    const QList<GeoCity> cities = DecodeGeoNamesCities(ResourceFromBundle(
        contentsOf(files.geoNames), "/cities.compiled"));
    // A region is listed once per zone it reaches, ranked by its largest city. Its cities
    // share one copy of their context, "Region, Country".
    QHash<RegionKey, Region> regions;
    regions.reserve(8192);
    aliases.reserve(aliases.size() + cities.size() + cities.size() / 4);
    const GeoCity *previous = nullptr;
    QString zone;
    for (const GeoCity &city : cities) {
        // The cities come country by country, their zones mostly one after another.
        if (!previous || previous->zoneId != city.zoneId)
            zone = followLinks(links, city.zoneId);
        previous = &city;
        const bool hasRegion = !city.region.isEmpty();
        QString context = city.country;
        if (hasRegion) {
            Region &region = regions[{city.region, city.country, zone}];
            if (region.alias < 0) {
                region.context = city.region + QStringLiteral(", ") + city.country;
                region.alias = aliases.size();
                aliases.append({ZoneAlias::Kind::Region, city.region, city.country, zone, 0});
            }
            quint32 &population = aliases[region.alias].population;
            population = std::max(population, city.population);
            if (city.region != city.name)
                context = region.context;
        }
        aliases.append({ZoneAlias::Kind::City, city.name, context, zone, city.population});
    }
    return aliases;
}
