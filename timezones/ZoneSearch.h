#pragma once

#include "base/ZoneNames.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

// Text as the search compares it: case folded, accents dropped, and only letters and digits
// kept, so "São Paulo", "sao_paulo" and "SAOPAULO" are the same text. Letters that carry
// no separable accent (ø, æ, ł, ß, ...) become their plain Latin spelling.
QString FoldForSearch(const QString &text);

// One zone of the lists, in list order: the text the lists show and its tz id (which may
// be empty or unknown to the system: the search still finds it by its text).
struct SearchZone {
    QString text;
    QString id;
};

// A zone that a query found: its row in the lists, and the name it was found by when that
// is not the zone's own ("Mumbai, Maharashtra, India"; empty for the zone's own name).
struct ZoneMatch {
    int row = -1;
    ZoneAlias::Kind kind = ZoneAlias::Kind::Zone;
    QString foundBy;
};

// The zones' names and aliases, folded once, and the queries run against them.
//
// A query matches a name when its folded text is the whole folded name, starts it, or
// starts one of its words ("york" finds "America/New York", "ork" does not); spaces count
// for nothing, so "newyork" finds it too. Abbreviations match whole only: "IS" is no
// abbreviation of anything. Each zone is listed once, by the best name it matched: whole
// names before starts of names before starts of later words; then the zone's own name,
// an old tz name, an abbreviation, a country, a region, a city, in that order; then the
// larger city; then list order. An ambiguous query ("IST") lists every zone it names.
class TZoneSearch
{
public:
    // Replaces the zones, and with them every alias.
    void SetZones(const QList<SearchZone> &zones);
    // Adds other names; those of zones that are not listed are dropped.
    void AddAliases(const QList<ZoneAlias> &aliases);

    QList<ZoneMatch> Find(const QString &query) const;

    int zoneCount() const { return int(m_zones.size()); }
    qsizetype nameCount() const { return qsizetype(m_keys.size()); }

private:
    struct Key {
        QString folded;
        QList<int> wordStarts; // positions in `folded` where a later word begins
        int row = -1;
        int alias = -1; // index into m_aliases; -1 for the zone's own name
        ZoneAlias::Kind kind = ZoneAlias::Kind::Zone;
        quint32 population = 0;
    };
    void addKey(const QString &name, int row, int alias, ZoneAlias::Kind kind,
                quint32 population);

    QList<SearchZone> m_zones;
    QHash<QString, int> m_rowOfId;
    QList<ZoneAlias> m_aliases;
    std::vector<Key> m_keys;
};
