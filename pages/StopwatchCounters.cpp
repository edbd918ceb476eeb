#include "pages/StopwatchCounters.h"

#include "base/CFormat.h"

#include <iterator>
#include <limits>

void StopwatchCounters::Tick(quint32 now)
{
    const quint32 elapsed = SWLastTick == 0 ? 0u : quint32(now - SWLastTick);
    SWLastTick = now;

    // 64 bits throughout: one tick may carry up to 2^32 ms, and the fields are public, so
    // any of them may arrive already past its limit. The hours stop at the largest count
    // rather than turn negative, some 245,000 years on.
    const qint64 totalMs = qint64(SWMilliseconds) + elapsed;
    const qint64 totalSeconds = qint64(SWSeconds) + totalMs / 1000;
    const qint64 totalMinutes = qint64(SWMinutes) + totalSeconds / 60;
    const qint64 totalHours = qint64(SWHours) + totalMinutes / 60;

    SWMilliseconds = qint32(totalMs % 1000);
    SWSeconds = qint32(totalSeconds % 60);
    SWMinutes = qint32(totalMinutes % 60);
    SWHours = qint32(qMin<qint64>(totalHours, std::numeric_limits<qint32>::max()));
}

void StopwatchCounters::Reset()
{
    SWLastTick = 0;
    SWHours = 0;
    SWMinutes = 0;
    SWSeconds = 0;
    SWMilliseconds = 0;
}

QString StopwatchCounters::Text() const
{
    // A hundred times a second: the usual fields are written digit by digit, as the format
    // below writes them, without going through printf.
    if (SWHours < 0 || SWHours > 99 || SWMinutes < 0 || SWMinutes > 99 || SWSeconds < 0 ||
        SWSeconds > 99 || SWMilliseconds < 0 || SWMilliseconds > 999)
        return cformat("%2d:%2.2d:%2.2d.%3.3d", SWHours, SWMinutes, SWSeconds, SWMilliseconds);
    const auto digit = [](int value) { return QChar(u'0' + value); };
    const QChar text[] = {
        SWHours < 10 ? QChar(u' ') : digit(SWHours / 10), digit(SWHours % 10), QChar(u':'),
        digit(SWMinutes / 10), digit(SWMinutes % 10), QChar(u':'),
        digit(SWSeconds / 10), digit(SWSeconds % 10), QChar(u'.'),
        digit(SWMilliseconds / 100), digit(SWMilliseconds / 10 % 10), digit(SWMilliseconds % 10)};
    return QString(text, std::size(text));
}

QString StopwatchCounters::ResetText()
{
    return QStringLiteral("0:00:00.000");
}
