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

QList<QDateTime> SkippedSeconds(const QDateTime &previous, const QDateTime &now, int limit)
{
    QList<QDateTime> skipped;
    if (!previous.isValid() || !now.isValid())
        return skipped;
    // Whole seconds of the wall clock, so a tick at 12:00:00.998 and one at 12:00:02.001
    // passed over 12:00:01 alone.
    const QDateTime from = WholeSecond(previous);
    const QDateTime to = WholeSecond(now);
    const qint64 gap = from.secsTo(to);
    if (gap <= 1 || gap > limit)
        return skipped;
    for (qint64 s = 1; s < gap; ++s)
        skipped.append(from.addSecs(s));
    return skipped;
}
