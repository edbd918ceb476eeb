#include "timezones/PlannedMoment.h"

#include "timezones/CityTime.h"

#include <QList>
#include <algorithm>

namespace {
constexpr qint64 stepMs = qint64(PlanStepMinutes) * 60 * 1000;
constexpr qint64 dayMs = qint64(24) * 60 * 60 * 1000;

// The step at or before an instant, on either side of 1970.
qint64 stepBelow(qint64 ms)
{
    return ms - ((ms % stepMs) + stepMs) % stepMs;
}

// Halves go up.
qint64 nearestStep(qint64 ms)
{
    const qint64 below = stepBelow(ms);
    return ms - below >= stepMs / 2 ? below + stepMs : below;
}

QDateTime utcFromMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// The UTC instants at which a zone's clock reads the wall time `wallMs` (a wall clock read
// as if it were UTC), earliest first: two where the clock goes back over it. Where it jumps
// over it, the instant it would have read it under the offset before the jump.
QList<qint64> instantsAtWall(const PlanZone &zone, qint64 wallMs)
{
    // The offsets in force around a wall time are the ones before and after a change close
    // to it; no zone changes twice within a day.
    const int before = zone.offsetAt(utcFromMs(wallMs - dayMs / 2 - 2 * 3600000));
    const int after = zone.offsetAt(utcFromMs(wallMs + dayMs / 2 + 2 * 3600000));
    const qint64 viaBefore = wallMs - qint64(before) * 1000;
    const qint64 viaAfter = wallMs - qint64(after) * 1000;
    QList<qint64> instants;
    if (zone.offsetAt(utcFromMs(viaBefore)) == before)
        instants << viaBefore;
    if (after != before && zone.offsetAt(utcFromMs(viaAfter)) == after)
        instants << viaAfter;
    if (instants.isEmpty())
        instants << viaBefore; // skipped
    std::sort(instants.begin(), instants.end());
    return instants;
}
} // namespace

QDateTime PlannedInstant(const QDateTime &presentUtc, qint64 minutes)
{
    return utcFromMs(nearestStep(presentUtc.toMSecsSinceEpoch() + minutes * 60000));
}

QDateTime NextPlanStep(const QDateTime &utc)
{
    return utcFromMs(stepBelow(utc.toMSecsSinceEpoch()) + stepMs);
}

int PlanZone::offsetAt(const QDateTime &instantUtc) const
{
    if (offsets.isValid())
        return displayDaylightSavings ? offsets.offsetAt(instantUtc)
                                      : offsets.standardOffsetAt(instantUtc);
    if (!entry)
        return 0;
    const int standard = -int(ZoneBias(*entry)) * 60;
    const WallTime wall = WallTime::of(WallClockAt(instantUtc, standard));
    return int(RuleOffsetMinutes(*entry, wall, displayDaylightSavings) * 60);
}

QDateTime WallClockAt(const QDateTime &instantUtc, int offsetSeconds)
{
    return utcFromMs(instantUtc.toMSecsSinceEpoch() + qint64(offsetSeconds) * 1000);
}

int DayMarkOf(QDate zoneDate, QDate localDate)
{
    return zoneDate > localDate ? 1 : zoneDate < localDate ? -1 : 0;
}

QDateTime NextInstantAtZoneTime(const PlanZone &zone, QTime time, const QDateTime &presentUtc)
{
    const qint64 present = presentUtc.toMSecsSinceEpoch();
    const QDate today = WallClockAt(presentUtc, zone.offsetAt(presentUtc)).date();
    const qint64 ofDay = time.msecsSinceStartOfDay();
    for (int day = 0; day <= 2; ++day) {
        const QDate date = today.addDays(day);
        const qint64 wall = QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() + ofDay;
        for (const qint64 instant : instantsAtWall(zone, wall)) {
            if (instant > present)
                return utcFromMs(instant);
        }
    }
    return utcFromMs(present + dayMs); // not reached: some day ahead always reads the time
}
