#pragma once

#include "timezones/PlannedMoment.h"

#include <QDateTime>
#include <QString>

// The texts of the planner, in English whatever the user's locale, like every other text of
// the program. Wall clocks are date-times in UTC terms whose date() and time() are what the
// clock reads.

// A time of day without seconds: "09:00" in the 24-hour form, "9:00am" in the 12-hour form.
QString PlanTimeText(QTime time, bool display24Hour);

// For a day mark (DayMarkOf): "next day", "previous day", or nothing on the same day.
QString DayMarkText(int day);

// What a zone clock shows for a planned moment: weekday, time and a short day mark, which
// its accessible description spells out. "Wed 00:15 +1", "Mon 11:45pm -1", "Tue 15:00".
QString PlannedClockText(const QDateTime &zoneWall, int day, bool display24Hour);

// How far the planned instant is from the present, in whole minutes (nearest): "in 5 h 30 min",
// "in 1 day 2 h", "45 min ago", "now".
QString DistanceText(const QDateTime &plannedUtc, const QDateTime &presentUtc);

// The same distance as DistanceText, to the same minute, as the slider's value reads:
// "+5 h 30 min", "+1 day 2 h", "-45 min", "now". Both are taken from the same two instants
// each second, so they never disagree, also once the present has passed the plan.
QString PlanOffsetText(const QDateTime &plannedUtc, const QDateTime &presentUtc);

// The hours under the slider's ticks: "-24 h", "-6", "0", "+6", "+24 h"; the unit at the
// ends only, where there is room for it.
QString HourMarkText(int hours, bool end);

// Under a plan whose wall time the clocks skip, what happened instead, in the zone of a
// clock or (`local`) the PC's own: "No 02:30 in that zone on Sun 8 Mar: the clocks jump
// from 02:00 to 03:00", "No 2:30am locally on Sun 28 Mar: ...".
QString SkippedTimeNote(const WallInstant &skipped, bool local, bool display24Hour);

// The line above the planned clocks: "Planned: Tue 15 Dec 15:00 local, in 5 h 30 min", with
// the PC's local wall clock at the planned instant.
QString PlanCaption(const QDateTime &localWall, const QDateTime &plannedUtc,
                    const QDateTime &presentUtc, bool display24Hour);

// What a zone clock tells a screen reader beyond its text: the planned moment in full with
// its day mark, and whether the moment shown is inside working hours.
// "within working hours", "Wed 16 Dec 00:15, next day, outside working hours".
QString WorkingHoursText(bool working);
QString PlannedClockDescription(const QDateTime &zoneWall, int day, bool working,
                                bool display24Hour);

// One line of what "Copy" puts on the clipboard, for a clock's label or zone name:
// "Office: Tue 15 Dec 2026 15:00 UTC+1".
QString CopyLine(const QString &name, const QDateTime &zoneWall, int offsetSeconds,
                 bool display24Hour);
