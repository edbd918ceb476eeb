#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Another name a zone is known by: a city in it, its country, an old tz name, an
// abbreviation of its time. The zone lists' search finds the zone by any of them.
struct ZoneAlias {
    // Also the order in which equally good matches are listed: a zone's own name first,
    // a city last (there are tens of thousands of them).
    enum class Kind : quint8 { Zone, Link, Abbreviation, Country, Region, City };

    Kind kind = Kind::City;
    QString name;    // what a query is matched against: "Mumbai", "IST", "Asia/Calcutta"
    QString context; // shown after the name, never matched: "Maharashtra, India"; may be empty
    QString zoneId;  // the tz id of the zone it leads to: "Asia/Kolkata"
    quint32 population = 0; // of a city or region: the larger of equal matches comes first
};

// Where the other names come from. Reading them may take a while (tens of milliseconds),
// so the program asks once, when the user first searches, and never at start-up.
class ZoneNameSource
{
public:
    virtual ~ZoneNameSource() = default;

    // The names of the listed zones (`zoneIds`, tz ids). Names of zones that are not listed
    // may come back too; they are ignored. Data that cannot be read gives no names: the
    // zones' own names are always searched.
    virtual QList<ZoneAlias> aliases(const QStringList &zoneIds) const = 0;
};
