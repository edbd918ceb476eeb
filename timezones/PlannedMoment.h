#pragma once

#include "timezones/TimeZoneEntry.h"
#include "timezones/ZoneOffsets.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>

// The planner moves in quarter hours. Every zone in use today is a whole number of quarter
// hours from UTC, so a moment on a UTC quarter hour is on a quarter hour everywhere.
inline constexpr int PlanStepMinutes = 15;

// The instant planned `minutes` from the present: the present moved by that much, then to
// the nearest step. The result is a fixed instant: it is taken once, when the plan is set,
// and does not move on as the present does.
QDateTime PlannedInstant(const QDateTime &presentUtc, qint64 minutes);

// A zone's offset from UTC in seconds at an instant given in milliseconds since 1970 UTC.
using OffsetRule = std::function<int(qint64)>;
OffsetRule OffsetRuleOf(const QTimeZone &zone); // a zone Qt does not know is UTC

// An instant found from a zone's wall clock. A wall time the zone's clocks skip (the hour
// lost when daylight saving starts) has no instant of its own: the one taken is the instant
// the clocks jump over it, and `skipped` says so, with the wall clock just before and just
// after the jump (02:00 and 03:00 for 02:30 in Berlin on the last Sunday of March).
struct WallInstant {
    QDateTime utc;
    bool skipped = false;
    QDateTime asked;     // the wall time that was asked for, in UTC terms as WallClockAt gives
    QDateTime jumpFrom;  // only where skipped
    QDateTime jumpTo;

    bool operator==(const WallInstant &) const = default;
};

// The instant at which the zone's clock reads `wall` (a wall clock in UTC terms, as
// WallClockAt gives it); the first of the two where the clocks go back over it.
WallInstant InstantAtWall(const OffsetRule &zone, const QDateTime &wall);

// The instant the planner's controls stand for: the PC's wall clock at the present moved by
// `days` calendar days (the same time of day, whatever change of daylight saving lies
// between: from Thursday 10:00, three days on is Sunday 10:00), then by `minutes`, and to
// the nearest step.
WallInstant PlannedInstant(const QDateTime &presentUtc, int days, qint64 minutes,
                           const OffsetRule &local);

// How the controls read a planned instant from the present: `days` calendar days (kept as
// given where the rest is within the slider's reach, else moved the fewest days that bring
// it there) and the minutes beyond them, to the nearest step. PlannedInstant of the result
// is the planned instant while that is on a step.
struct PlanOffset {
    int days = 0;
    int minutes = 0;

    bool operator==(const PlanOffset &) const = default;
};
PlanOffset PlanOffsetOf(const QDateTime &plannedUtc, const QDateTime &presentUtc, int days,
                        const OffsetRule &local, int sliderReach, int maxDays);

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
// daylight saving starts) gives the instant the clocks jump over it, marked as skipped. A
// time it reads twice gives the first.
WallInstant NextInstantAtZoneTime(const PlanZone &zone, QTime time, const QDateTime &presentUtc);
