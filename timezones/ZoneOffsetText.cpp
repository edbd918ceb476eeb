#include "timezones/ZoneOffsetText.h"

#include "base/CFormat.h"

namespace {
// The PC's local clock ahead of UTC, in minutes; the two readings are one instant.
int localOffsetMinutes(const ClockReading &now)
{
    const QDateTime wallClock(now.local.date(), now.local.time(), Qt::UTC);
    const qint64 ms = now.utc.msecsTo(wallClock);
    return int((ms + (ms < 0 ? -30000 : 30000)) / 60000);
}
} // namespace

QString OffsetText(int seconds)
{
    const int minutes = seconds / 60;
    if (minutes == 0)
        return QStringLiteral("0");
    const int magnitude = minutes < 0 ? -minutes : minutes;
    const char sign = minutes < 0 ? '-' : '+';
    if (magnitude % 60 == 0)
        return cformat("%c%d", sign, magnitude / 60);
    return cformat("%c%d:%2.2d", sign, magnitude / 60, magnitude % 60);
}

QString ZoneOffsetsText(int zoneOffsetSeconds, const ClockReading &now)
{
    const int zoneMinutes = zoneOffsetSeconds / 60;
    const int fromLocal = zoneMinutes - localOffsetMinutes(now);
    QString text = zoneMinutes == 0 ? QStringLiteral("UTC+0")
                                    : QStringLiteral("UTC") + OffsetText(zoneOffsetSeconds);
    text += fromLocal == 0 ? QStringLiteral(", same as local")
                           : QStringLiteral(", local ") + OffsetText(fromLocal * 60);

    const QDate there = QDateTime(now.utc.date(), now.utc.time(), Qt::UTC)
                            .addSecs(qint64(zoneMinutes) * 60)
                            .date();
    const QDate here = now.local.date();
    if (there > here)
        text += QStringLiteral(", next day");
    else if (there < here)
        text += QStringLiteral(", previous day");
    return text;
}

int ZoneOffsetAt(const QTimeZone &zone, const TTimeZoneEntry *entry, const ClockReading &now)
{
    if (zone.isValid())
        return zone.offsetFromUtc(now.utc);
    if (!entry)
        return 0;
    qint64 minutesWest = ZoneBias(*entry);
    if (IsDaylightTime(*entry, WallTime::of(now.local), true))
        minutesWest += entry->Tzi.DaylightBias;
    return int(-minutesWest * 60);
}
