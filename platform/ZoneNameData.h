#pragma once

#include "base/TimeSource.h"
#include "base/ZoneNames.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QMultiHash>
#include <optional>

// The other names of the zones, from data that Debian installs and that works offline:
//   - the tz database (tzdata, public domain): its old and alternative names (the links of
//     tzdata.zi), the countries' zones (zone.tab, else zone1970.tab) and country names
//     (iso3166.tab);
//   - iso-codes (LGPL-2.1+): the countries' short, common and official names;
//   - GeoNames (CC BY 4.0), as libgeonames ships it: some 24,000 cities of 15,000 people
//     or more, each with its region, country and tz zone;
//   - the zones themselves: the abbreviations their times have during the year.

// tzdata.zi's links, "L <target> <name>": each old or alternative name and the zone it
// names. Empty when the file cannot be read.
QHash<QString, QString> ReadZoneLinks(const QString &tzdataZi);

// zone.tab's or zone1970.tab's zones of each country: the first column holds one ISO 3166
// code, or several joined by commas; the third the zone. Code → zone ids.
QMultiHash<QString, QString> ReadCountryZones(const QString &table);

// Country names by ISO 3166 code: iso3166.tab ("VN<tab>Vietnam").
QMultiHash<QString, QString> ReadCountryNameTable(const QString &path);

// Country names by ISO 3166 code from iso-codes' iso_3166-1.json: the name, and the common
// and official names where it has them ("Viet Nam", "Vietnam", "Socialist Republic of ...").
QMultiHash<QString, QString> ReadIsoCodesCountryNames(const QString &path);

// One city of GeoNames.
struct GeoCity {
    QString name;
    QString region; // its first-level division: state, province, ...
    QString country;
    QString zoneId;
    quint32 population = 0;
};

// libgeonames' compiled cities: one serialized GVariant array of
// (id, name, region code, region, country code, country, zone, population, latitude,
// longitude), type "a(sssssssudd)". Data of any other shape gives no cities rather than
// wrong ones.
QList<GeoCity> DecodeGeoNamesCities(QByteArrayView data);

// The contents of the file whose path ends with `pathSuffix` in a GResource bundle: the
// bundle alone, or a library that carries one among its bytes. Compressed files come back
// inflated. Empty when there is no such file or the bundle is damaged.
QByteArray ResourceFromBundle(QByteArrayView bytes, QByteArrayView pathSuffix);

// The abbreviations each zone's times have in `year` ("IST", "EST" and "EDT", ...); the
// numeric ones ("+0530", "-03") that the database gives zones without a name are left out.
QList<ZoneAlias> ZoneAbbreviations(const QStringList &zoneIds, int year);

// Where the data lies.
struct ZoneNameFiles {
    QString tzDirectory; // tzdata.zi, zone.tab, zone1970.tab, iso3166.tab
    QString isoCodes;    // iso_3166-1.json
    QString geoNames;    // libgeonames.so.0, or a bare GResource bundle holding cities.compiled

    // The files of the installed Debian packages (tzdata, iso-codes, libgeonames0); those
    // not installed are simply missing.
    static ZoneNameFiles System();
};

// All of the above, read when asked, not before. A file that is missing or damaged leaves
// out its names and nothing else. Abbreviations are those of the PC clock's current year.
class SystemZoneNameSource final : public ZoneNameSource
{
public:
    // The system's files, looked for at the first search.
    explicit SystemZoneNameSource(const TimeSource &clock) : m_clock(clock) {}
    SystemZoneNameSource(const TimeSource &clock, ZoneNameFiles files)
        : m_clock(clock), m_files(std::move(files))
    {
    }

    QList<ZoneAlias> aliases(const QStringList &zoneIds) const override;

private:
    const TimeSource &m_clock;
    std::optional<ZoneNameFiles> m_files;
};
