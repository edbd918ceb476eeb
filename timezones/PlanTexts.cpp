#include "timezones/PlanTexts.h"

#include "base/CFormat.h"
#include "base/ClockLabelText.h"
#include "base/ClockText.h"
#include "timezones/ZoneOffsetText.h"

#include <QLocale>

namespace {
QString weekday(QDate date)
{
    return QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat);
}

// "Tue 15 Dec"
QString dayAndMonth(QDate date)
{
    return weekday(date) + cformat(" %d ", date.day()) +
           QLocale::c().monthName(date.month(), QLocale::ShortFormat);
}

QString plural(qint64 count, const char *one, const char *many)
{
    return cformat("%lld %s", static_cast<long long>(count), count == 1 ? one : many);
}
} // namespace

QString PlanTimeText(QTime time, bool display24Hour)
{
    if (display24Hour)
        return cformat("%2.2d:%2.2d", time.hour(), time.minute());
    const ShownHour shown = DisplayHour(time.hour(), false);
    return cformat("%d:%2.2d%s", shown.hour, time.minute(), shown.suffix);
}

QString DayMarkText(int day)
{
    if (day > 0)
        return QStringLiteral("next day");
    if (day < 0)
        return QStringLiteral("previous day");
    return {};
}

QString PlannedClockText(const QDateTime &zoneWall, int day, bool display24Hour)
{
    QString text = weekday(zoneWall.date()) + QLatin1Char(' ') +
                   PlanTimeText(zoneWall.time(), display24Hour);
    if (day > 0)
        text += QStringLiteral(" +1");
    else if (day < 0)
        text += QStringLiteral(" -1");
    return text;
}

namespace {
// The span of a distance in whole minutes: "1 day 2 h", "5 h 30 min"; empty for none.
QString spanText(qint64 magnitude)
{
    const qint64 days = magnitude / 1440;
    const qint64 hours = magnitude / 60 % 24;
    const qint64 minutes = magnitude % 60;
    QStringList parts;
    if (days)
        parts << plural(days, "day", "days");
    if (hours)
        parts << cformat("%lld h", static_cast<long long>(hours));
    if (minutes)
        parts << cformat("%lld min", static_cast<long long>(minutes));
    return parts.join(QLatin1Char(' '));
}

// Whole minutes from the present to the planned instant, to the nearest; halves away from
// zero, the same on either side of the present.
qint64 minutesToPlan(const QDateTime &plannedUtc, const QDateTime &presentUtc)
{
    const qint64 ms = presentUtc.msecsTo(plannedUtc);
    const qint64 magnitude = ((ms < 0 ? -ms : ms) + 30000) / 60000;
    return ms < 0 ? -magnitude : magnitude;
}
} // namespace

QString DistanceText(const QDateTime &plannedUtc, const QDateTime &presentUtc)
{
    const qint64 minutes = minutesToPlan(plannedUtc, presentUtc);
    if (minutes == 0)
        return QStringLiteral("now");
    return minutes < 0 ? spanText(-minutes) + QStringLiteral(" ago")
                       : QStringLiteral("in ") + spanText(minutes);
}

QString PlanOffsetText(const QDateTime &plannedUtc, const QDateTime &presentUtc)
{
    const qint64 minutes = minutesToPlan(plannedUtc, presentUtc);
    if (minutes == 0)
        return QStringLiteral("now");
    return (minutes < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           spanText(minutes < 0 ? -minutes : minutes);
}

QString HourMarkText(int hours, bool end)
{
    const QString number = hours > 0 ? cformat("+%d", hours) : cformat("%d", hours);
    return end && hours != 0 ? number + QStringLiteral(" h") : number;
}

QString SkippedTimeNote(const WallInstant &skipped, bool local, bool display24Hour)
{
    return QStringLiteral("No ") + PlanTimeText(skipped.asked.time(), display24Hour) +
           (local ? QStringLiteral(" locally on ") : QStringLiteral(" in that zone on ")) +
           dayAndMonth(skipped.asked.date()) + QStringLiteral(": the clocks jump from ") +
           PlanTimeText(skipped.jumpFrom.time(), display24Hour) + QStringLiteral(" to ") +
           PlanTimeText(skipped.jumpTo.time(), display24Hour);
}

QString PlanCaption(const QDateTime &localWall, const QDateTime &plannedUtc,
                    const QDateTime &presentUtc, bool display24Hour)
{
    return QStringLiteral("Planned: ") + dayAndMonth(localWall.date()) + QLatin1Char(' ') +
           PlanTimeText(localWall.time(), display24Hour) + QStringLiteral(" local, ") +
           DistanceText(plannedUtc, presentUtc);
}

QString WorkingHoursText(bool working)
{
    return working ? QStringLiteral("within working hours")
                   : QStringLiteral("outside working hours");
}

QString PlannedClockDescription(const QDateTime &zoneWall, int day, bool working,
                                bool display24Hour)
{
    QString text = QStringLiteral("planned: ") + dayAndMonth(zoneWall.date()) +
                   QLatin1Char(' ') + PlanTimeText(zoneWall.time(), display24Hour);
    if (day != 0)
        text += QStringLiteral(", ") + DayMarkText(day);
    return text + QStringLiteral(", ") + WorkingHoursText(working);
}

QString CopyLine(const QString &name, const QDateTime &zoneWall, int offsetSeconds,
                 bool display24Hour)
{
    const QString offset =
        offsetSeconds / 60 == 0 ? QStringLiteral("UTC+0") : QStringLiteral("UTC") + OffsetText(offsetSeconds);
    return IsolatedClockName(name) + QStringLiteral(": ") + dayAndMonth(zoneWall.date()) +
           cformat(" %d ", zoneWall.date().year()) + PlanTimeText(zoneWall.time(), display24Hour) +
           QLatin1Char(' ') + offset;
}
