#include "pages/LunarEclipses.h"

#include "base/CFormat.h"

#include <algorithm>
#include <limits>

namespace
{
// The instant the page's caption was first written for (the total eclipse of
// 21 January 2000, a few minutes after its greatest).
constexpr qint64 kFirstCaptionInstant = 948430033; // 2000-01-21 04:47:13 UTC
} // namespace

QString EclipseCaption(qint64 utcSeconds)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
    const QDate date = when.date();
    const QTime time = when.time();
    return cformat("%d/%d/%02d %d:%02d:%02d UTC", date.month(), date.day(), date.year() % 100,
                   time.hour(), time.minute(), time.second());
}

QString FirstEclipseCaption()
{
    return EclipseCaption(kFirstCaptionInstant);
}

NextEclipseText NextLunarEclipseText(const QDateTime &utcNow)
{
    constexpr qint64 kEarliest = std::numeric_limits<qint64>::min();
    constexpr qint64 kLatest = std::numeric_limits<qint64>::max();
    const qint64 now = utcNow.toSecsSinceEpoch();
    if (now <= kFirstCaptionInstant)
        return {FirstEclipseCaption(), kEarliest, kFirstCaptionInstant};

    const std::span<const LunarEclipse> table = LunarEclipseTable();
    // The first eclipse whose greatest is now or later: an eclipse stays "next" through
    // its own second of greatest.
    const auto next = std::lower_bound(
        table.begin(), table.end(), now,
        [](const LunarEclipse &eclipse, qint64 instant) { return eclipse.greatest < instant; });
    const qint64 previous = next == table.begin()
                                ? kFirstCaptionInstant
                                : std::max(kFirstCaptionInstant, std::prev(next)->greatest);
    if (next == table.end())
        return {QString(), previous + 1, kLatest};
    return {EclipseCaption(next->greatest), previous + 1, next->greatest};
}
