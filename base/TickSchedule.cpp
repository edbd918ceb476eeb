#include "base/TickSchedule.h"

#include <algorithm>

int MsToNextBoundary(const QDateTime &now, int periodMs)
{
    const qint64 ms = now.toMSecsSinceEpoch();
    const int intoPeriod = int(((ms % periodMs) + periodMs) % periodMs);
    if (intoPeriod < TickLateness)
        return TickLateness - intoPeriod;
    return periodMs - intoPeriod + TickLateness;
}

QDateTime WholeSecond(const QDateTime &time)
{
    return time.addMSecs(-time.time().msec());
}

qint64 EpochSecond(const ClockReading &reading)
{
    const qint64 ms = reading.utc.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

QList<QDateTime> SkippedSeconds(const ClockReading &previous, const ClockReading &now, int limit)
{
    QList<QDateTime> skipped;
    if (!previous.utc.isValid() || !now.utc.isValid())
        return skipped;
    // Whole seconds of the wall clock, so a tick at 12:00:00.998 and one at 12:00:02.001
    // passed over 12:00:01 alone.
    const qint64 gap = EpochSecond(now) - EpochSecond(previous);
    if (gap <= 1 || gap > limit)
        return skipped;
    const QDateTime from = WholeSecond(previous.local);
    for (qint64 s = 1; s < gap; ++s)
        skipped.append(from.addSecs(s));
    return skipped;
}

bool ClockKeptPace(const ClockReading &previous, quint32 previousCount, const ClockReading &now,
                   quint32 nowCount)
{
    if (!previous.utc.isValid() || !now.utc.isValid())
        return false;
    const qint64 wallMs = now.utc.toMSecsSinceEpoch() - previous.utc.toMSecsSinceEpoch();
    const qint64 countedMs = quint32(nowCount - previousCount); // across the counter's wrap
    return qAbs(wallMs - countedMs) <= PaceTolerance;
}

namespace {
// The last second at `candidate`'s wall time before `now`, stepping back by `period` seconds
// when `candidate` lies after it; invalid when `now` is such a second itself (the tick runs
// that one) or when it does not lie after `after`.
QDateTime LastBefore(QDateTime candidate, const QDateTime &now, const QDateTime &after,
                     qint64 period)
{
    if (!candidate.isValid() || candidate == now)
        return {};
    if (candidate > now)
        candidate = candidate.addSecs(-period);
    return candidate > after ? candidate : QDateTime();
}
} // namespace

QList<QDateTime> SleptSeconds(const ClockReading &previous, const ClockReading &now)
{
    QList<QDateTime> slept;
    if (!previous.local.isValid() || !now.local.isValid())
        return slept;
    const QDateTime from = WholeSecond(previous.local);
    const QDateTime to = WholeSecond(now.local);
    if (to <= from)
        return slept;
    const auto at = [&to](QDate date, QTime time) {
        QDateTime second = to;
        second.setDate(date);
        second.setTime(time);
        return second;
    };
    const QTime current = to.time();

    // The steps of second 1: an hour's, whose date is the one the minute's would set too
    // (both lie in the last hour), or else a minute's.
    QDateTime secondOne = LastBefore(at(to.date(), QTime(current.hour(), 0, 1)), to, from, 3600);
    if (!secondOne.isValid() && current.second() != 1)
        secondOne = LastBefore(at(to.date(), QTime(current.hour(), current.minute(), 1)), to,
                               from, 60);
    // The daily synchronisation's second, stepped back a day on the calendar rather than by
    // 86,400 seconds, which a change of daylight saving would throw off.
    QDateTime lastOfDay = at(to.date(), QTime(23, 59, 59));
    if (lastOfDay > to)
        lastOfDay = at(to.date().addDays(-1), QTime(23, 59, 59));
    lastOfDay = LastBefore(lastOfDay, to, from, 0);

    for (const QDateTime &second : {secondOne, lastOfDay})
        if (second.isValid())
            slept.append(second);
    std::sort(slept.begin(), slept.end());
    return slept;
}

QList<QDateTime> PassedSeconds(const ClockReading &previous, quint32 previousCount,
                               const ClockReading &now, quint32 nowCount, int limit)
{
    if (!previous.utc.isValid() || !now.utc.isValid())
        return {};
    const qint64 gap = EpochSecond(now) - EpochSecond(previous);
    if (gap <= limit)
        return SkippedSeconds(previous, now, limit);
    if (!ClockKeptPace(previous, previousCount, now, nowCount))
        return {};
    return SleptSeconds(previous, now);
}
