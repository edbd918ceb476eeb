#include "base/TickSchedule.h"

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
