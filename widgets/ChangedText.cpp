#include "widgets/ChangedText.h"

std::optional<qreal> TextWidths::advance(QChar c) const
{
    if (c.unicode() >= 0x0300)
        return std::nullopt;
    auto found = m_advances.constFind(c.unicode());
    if (found == m_advances.cend())
        found = m_advances.insert(c.unicode(), m_exact.horizontalAdvance(c));
    return *found;
}

int TextWidths::width(QStringView text) const
{
    qreal sum = 0;
    for (const QChar c : text) {
        const std::optional<qreal> step = advance(c);
        if (!step)
            return m_metrics.horizontalAdvance(text.toString());
        sum += *step;
    }
    return qRound(sum);
}

std::optional<QRect> ChangedTextArea(const TextWidths &widths, const QString &before,
                                     const QString &after, const QRect &line, int slack)
{
    if (before == after)
        return QRect();
    if (before.size() != after.size() || widths.width(before) != widths.width(after))
        return std::nullopt;

    qsizetype first = 0;
    while (before[first] == after[first])
        ++first;
    qsizetype end = after.size();
    while (end > first && before[end - 1] == after[end - 1])
        --end;

    const int left = line.left() + widths.width(QStringView(after).left(first));
    const int right = line.left() + widths.width(QStringView(after).left(end));
    return QRect(QPoint(left - slack, line.top()), QPoint(right + slack, line.bottom()));
}

int GlyphSlack(const QFontMetrics &metrics)
{
    return 2 + metrics.height() / 8;
}
