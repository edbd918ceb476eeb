#pragma once

#include "base/WallTime.h"
#include "timezones/TimeZoneEntry.h"

#include <QString>
#include <QTime>

// What a city clock shows while there is no zone to show (an empty catalogue).
inline constexpr char NoZoneClockText[] = "--:--:--";

// The clock text of a zone `minutesEast` of UTC for one tick: the UTC time of day moved by
// the offset, "%2d:%2.2d:%2.2d" in the 24-hour form, with "am"/"pm" behind it in the 12-hour
// form. The seconds are the UTC seconds.
QString CityTimeText(qint64 minutesEast, QTime utc, bool display24Hour);

// The offset, in minutes east of UTC, of a zone known only by its rule record: its Bias
// and, while it is in daylight time by the PC's local date-time `now`, its daylight amount.
// Zones of the tz database are asked for their offset at the instant instead (ZoneOffsets).
qint64 RuleOffsetMinutes(const TTimeZoneEntry &zone, WallTime now, bool displayDaylightSavings);

// The clock text of a zone known only by its rule record; no zone (nullptr) gives
// NoZoneClockText.
QString CityTimeText(const TTimeZoneEntry *zone, QTime utc, WallTime now, bool display24Hour,
                     bool displayDaylightSavings);

// The day a clock `minutesEast` of UTC shows at the instant `utcMs` (milliseconds since 1970)
// against the PC's local date-time `pcLocal`: +1 for a later day, -1 for an earlier one, 0 for
// the same.
int DayMark(qint64 utcMs, qint64 minutesEast, WallTime pcLocal);
