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

// The offsets in force around a wall time (a wall clock read as if it were UTC) are the ones
// before and after a change close to it; no zone changes twice within a day.
struct Around {
    int before;
    int after;
};

Around offsetsAround(const OffsetRule &zone, qint64 wallMs)
{
    return {zone(wallMs - dayMs / 2 - 2 * 3600000), zone(wallMs + dayMs / 2 + 2 * 3600000)};
}

// The instants at which a zone's clock reads `wallMs`, earliest first: two where the clock
// goes back over it, none where it jumps over it.
QList<qint64> readingsOf(const OffsetRule &zone, qint64 wallMs, Around around)
{
    const qint64 viaBefore = wallMs - qint64(around.before) * 1000;
    const qint64 viaAfter = wallMs - qint64(around.after) * 1000;
    QList<qint64> instants;
    if (zone(viaBefore) == around.before)
        instants << viaBefore;
    if (around.after != around.before && zone(viaAfter) == around.after)
        instants << viaAfter;
    std::sort(instants.begin(), instants.end());
    return instants;
}

// The wall time `wallMs` that the clock jumps over: the jump lies between the instant it
// reads that time under the offset after it and the instant under the one before.
WallInstant skippedWall(const OffsetRule &zone, qint64 wallMs, Around around)
{
    qint64 still = wallMs - qint64(around.after) * 1000;  // the old offset still holds
    qint64 jumped = wallMs - qint64(around.before) * 1000; // the new one holds
    while (jumped - still > 1) {
        const qint64 middle = still + (jumped - still) / 2;
        (zone(middle) == around.before ? still : jumped) = middle;
    }
    const QDateTime jump = utcFromMs(jumped);
    return {jump, true, utcFromMs(wallMs), WallClockAt(jump, around.before),
            WallClockAt(jump, around.after)};
}

QDateTime wallOf(const QDateTime &utc, const OffsetRule &zone)
{
    return WallClockAt(utc, zone(utc.toMSecsSinceEpoch()));
}
} // namespace

QDateTime PlannedInstant(const QDateTime &presentUtc, qint64 minutes)
{
    return utcFromMs(nearestStep(presentUtc.toMSecsSinceEpoch() + minutes * 60000));
}

OffsetRule OffsetRuleOf(const QTimeZone &zone)
{
    if (!zone.isValid())
        return [](qint64) { return 0; };
    return [zone](qint64 utcMs) { return zone.offsetFromUtc(utcFromMs(utcMs)); };
}

WallInstant InstantAtWall(const OffsetRule &zone, const QDateTime &wall)
{
    const qint64 wallMs = wall.toMSecsSinceEpoch();
    const Around around = offsetsAround(zone, wallMs);
    const QList<qint64> readings = readingsOf(zone, wallMs, around);
    if (readings.isEmpty())
        return skippedWall(zone, wallMs, around);
    return {utcFromMs(readings.first()), false, wall, {}, {}};
}

WallInstant PlannedInstant(const QDateTime &presentUtc, int days, qint64 minutes,
                           const OffsetRule &local)
{
    if (days == 0)
        return {PlannedInstant(presentUtc, minutes), false, {}, {}, {}};
    const QDateTime wall = wallOf(presentUtc, local);
    WallInstant moved = InstantAtWall(local, QDateTime(wall.date().addDays(days), wall.time(), Qt::UTC));
    moved.utc = PlannedInstant(moved.utc, minutes);
    // Minutes on from a skipped time are minutes from the jump; what was skipped no longer
    // says what was planned.
    if (minutes != 0)
        moved.skipped = false;
    return moved;
}

PlanOffset PlanOffsetOf(const QDateTime &plannedUtc, const QDateTime &presentUtc, int days,
                        const OffsetRule &local, int sliderReach, int maxDays)
{
    const QDateTime wall = wallOf(presentUtc, local);
    const auto minutesFrom = [&](int dayCount) {
        const QDateTime base =
            dayCount == 0 ? presentUtc
                          : InstantAtWall(local, QDateTime(wall.date().addDays(dayCount),
                                                           wall.time(), Qt::UTC))
                                .utc;
        return nearestStep(base.msecsTo(plannedUtc)) / 60000;
    };
    days = std::clamp(days, -maxDays, maxDays);
    qint64 minutes = minutesFrom(days);
    while (minutes > sliderReach && days < maxDays)
        minutes = minutesFrom(++days);
    while (minutes < -sliderReach && days > -maxDays)
        minutes = minutesFrom(--days);
    return {days, int(std::clamp<qint64>(minutes, -sliderReach, sliderReach))};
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

WallInstant NextInstantAtZoneTime(const PlanZone &zone, QTime time, const QDateTime &presentUtc)
{
    const OffsetRule rule = [&zone](qint64 utcMs) { return zone.offsetAt(utcFromMs(utcMs)); };
    const qint64 present = presentUtc.toMSecsSinceEpoch();
    const QDate today = WallClockAt(presentUtc, zone.offsetAt(presentUtc)).date();
    const qint64 ofDay = time.msecsSinceStartOfDay();
    for (int day = 0; day <= 2; ++day) {
        const QDate date = today.addDays(day);
        const qint64 wall = QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() + ofDay;
        const Around around = offsetsAround(rule, wall);
        const QList<qint64> readings = readingsOf(rule, wall, around);
        for (const qint64 instant : readings) {
            if (instant > present)
                return {utcFromMs(instant), false, utcFromMs(wall), {}, {}};
        }
        if (readings.isEmpty()) {
            const WallInstant skipped = skippedWall(rule, wall, around);
            if (skipped.utc.toMSecsSinceEpoch() > present)
                return skipped;
        }
    }
    // Not reached: some day ahead always reads the time.
    return {utcFromMs(present + dayMs), false, {}, {}, {}};
}
