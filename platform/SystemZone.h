#pragma once

#include <QDateTime>
#include <QString>

// The names of the PC's own time zone at the given instant: its daylight-time names while
// daylight saving is in force there, its standard names otherwise. The long name is always
// English, whatever the user's locale; the short one is the zone database's abbreviation.
struct ZoneNames {
    QString longName;  // "Central European Standard Time"
    QString shortName; // "CET"
};
ZoneNames SystemZoneNames(const QDateTime &instant);
