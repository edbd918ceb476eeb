#include "base/TickSchedule.h"

int MsToNextTick(const QDateTime &now)
{
    const qint64 ms = now.toMSecsSinceEpoch();
    const int intoSecond = int(((ms % 1000) + 1000) % 1000);
    if (intoSecond < TickLateness)
        return TickLateness - intoSecond;
    return 1000 - intoSecond + TickLateness;
}

QList<QDateTime> SkippedSeconds(const QDateTime &previous, const QDateTime &now, int limit)
{
    QList<QDateTime> skipped;
    if (!previous.isValid() || !now.isValid())
        return skipped;
    // Whole seconds of the wall clock, so a tick at 12:00:00.998 and one at 12:00:02.001
    // passed over 12:00:01 alone.
    const QDateTime from = previous.addMSecs(-previous.time().msec());
    const QDateTime to = now.addMSecs(-now.time().msec());
    const qint64 gap = from.secsTo(to);
    if (gap <= 1 || gap > limit)
        return skipped;
    for (qint64 s = 1; s < gap; ++s)
        skipped.append(from.addSecs(s));
    return skipped;
}
