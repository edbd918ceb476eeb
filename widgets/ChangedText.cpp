#include "widgets/ChangedText.h"

#include <QFontMetrics>

std::optional<QRect> ChangedTextArea(const QFontMetrics &metrics, const QString &before,
                                     const QString &after, const QRect &line, int slack)
{
    if (before == after)
        return QRect();
    if (before.size() != after.size() ||
        metrics.horizontalAdvance(before) != metrics.horizontalAdvance(after))
        return std::nullopt;

    qsizetype first = 0;
    while (before[first] == after[first])
        ++first;
    qsizetype end = after.size();
    while (end > first && before[end - 1] == after[end - 1])
        --end;

    const int left = line.left() + metrics.horizontalAdvance(after.left(first));
    const int right = line.left() + metrics.horizontalAdvance(after.left(end));
    return QRect(QPoint(left - slack, line.top()), QPoint(right + slack, line.bottom()));
}

int GlyphSlack(const QFontMetrics &metrics)
{
    return 2 + metrics.height() / 8;
}
