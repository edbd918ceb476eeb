#include "timezones/CityTime.h"

#include "base/CFormat.h"
#include "base/ClockText.h"

namespace {
constexpr qint64 minutesPerDay = 24 * 60;
}

QString CityTimeText(qint64 minutesEast, QTime utc, bool display24Hour)
{
    // The offset is added before the day is wrapped, so 23:30 plus an hour shows as half
    // past midnight.
    const qint64 minutes = utc.hour() * 60 + utc.minute() + minutesEast;
    const qint64 ofDay = (minutes % minutesPerDay + minutesPerDay) % minutesPerDay;

    const ShownHour shown = DisplayHour(int(ofDay / 60), display24Hour);
    const int minute = int(ofDay % 60);
    if (display24Hour)
        return cformat("%2d:%2.2d:%2.2d", shown.hour, minute, utc.second());
    return cformat("%2d:%2.2d:%2.2d%s", shown.hour, minute, utc.second(), shown.suffix);
}

qint64 RuleOffsetMinutes(const TTimeZoneEntry &zone, WallTime now, bool displayDaylightSavings)
{
    // 64 bits: a damaged record may hold any 32-bit bias. The daylight amount is the zone's
    // own (an hour nearly everywhere, half an hour on Lord Howe Island).
    qint64 minutesWest = ZoneBias(zone);
    if (IsDaylightTime(zone, now, displayDaylightSavings))
        minutesWest += zone.Tzi.DaylightBias;
    return -minutesWest;
}

QString CityTimeText(const TTimeZoneEntry *zone, QTime utc, WallTime now, bool display24Hour,
                     bool displayDaylightSavings)
{
    if (!zone)
        return QString::fromLatin1(NoZoneClockText);
    return CityTimeText(RuleOffsetMinutes(*zone, now, displayDaylightSavings), utc, display24Hour);
}

int DayMark(qint64 utcMs, qint64 minutesEast, WallTime pcLocal)
{
    constexpr qint64 msPerDay = 86400000;
    constexpr qint64 daysFrom1899To1970 = 25569; // 1899-12-30, the epoch of WallTime
    const auto dayOf = [](qint64 ms) { return ms / msPerDay - (ms % msPerDay < 0 ? 1 : 0); };
    const qint64 there = dayOf(utcMs + minutesEast * 60000);
    const qint64 here = dayOf(pcLocal.ms) - daysFrom1899To1970;
    return there > here ? 1 : there < here ? -1 : 0;
}
