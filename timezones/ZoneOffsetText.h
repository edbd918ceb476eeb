#pragma once

#include "base/TimeSource.h"
#include "timezones/TimeZoneEntry.h"

#include <QString>
#include <QTimeZone>

// An offset in hours and minutes: "+5:30", "+12:45", "-3:30", "+9", "0". Offsets are whole
// minutes; seconds, which only old local mean times have, are dropped.
QString OffsetText(int seconds);

// How far a zone's clock is from UTC and from the PC's clock at the reading `now`, and
// whether its date is another: "UTC+5:30, local +4:30", "UTC+9, local +8, next day",
// "UTC-3:30, local -3:30, previous day", "UTC+0, same as local".
QString ZoneOffsetsText(int zoneOffsetSeconds, const ClockReading &now);

// The offset of a zone at the reading `now`: the tz database's when it knows the zone, so
// a change of daylight saving shows the moment it happens; else the rules of its catalogue
// entry, as its clock reads them (daylight time by the PC's local date); else none (0).
int ZoneOffsetAt(const QTimeZone &zone, const TTimeZoneEntry *entry, const ClockReading &now);
