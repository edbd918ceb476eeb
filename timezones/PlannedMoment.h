#pragma once

#include "timezones/TimeZoneEntry.h"
#include "timezones/ZoneOffsets.h"

#include <QDateTime>

// The planner moves in quarter hours. Every zone in use today is a whole number of quarter
// hours from UTC, so a moment on a UTC quarter hour is on a quarter hour everywhere.
inline constexpr int PlanStepMinutes = 15;

// The instant planned `minutes` from the present: the present moved by that much, then to
// the nearest step. The result is a fixed instant: it is taken once, when the plan is set,
// and does not move on as the present does.
QDateTime PlannedInstant(const QDateTime &presentUtc, qint64 minutes);

// The first step after an instant: zone offsets and working hours change on quarter hours
// only, so what a clock shows about them holds until then.
QDateTime NextPlanStep(const QDateTime &utc);

// A clock's zone as the planner reads it. Its offset at any instant is the tz database's for
// that instant, so a plan across a change of daylight saving is right; with daylight saving
// not displayed, the zone's standard offset at that instant. A zone the database does not
// know is read by its catalogue entry's rules, at the zone's own standard time of the
// instant; without either it is UTC.
struct PlanZone {
    mutable ZoneOffsets offsets; // by tz id; not valid for a zone known only by its rules
    const TTimeZoneEntry *entry = nullptr;
    bool displayDaylightSavings = true;

    int offsetAt(const QDateTime &instantUtc) const; // seconds ahead of UTC
};

// The wall clock of a zone `offsetSeconds` ahead of UTC at an instant, as a date-time in UTC
// terms (its date() and time() are what the clock reads).
QDateTime WallClockAt(const QDateTime &instantUtc, int offsetSeconds);

// Whether a zone's date is the day after (+1) or before (-1) the PC's local date at the same
// instant, or the same (0), as the zone clocks' day marks count it.
int DayMarkOf(QDate zoneDate, QDate localDate);

// The first instant after `presentUtc` at which the zone's clock reads `time`: today in the
// zone if that is still ahead, else tomorrow. A time the clock skips (the hour lost when
// daylight saving starts) gives the instant the clock would have read it had it not jumped,
// which it shows as the same time plus the jump. A time it reads twice gives the first.
QDateTime NextInstantAtZoneTime(const PlanZone &zone, QTime time, const QDateTime &presentUtc);
