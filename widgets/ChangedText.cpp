#include "widgets/ChangedText.h"

TextWidths::TextWidths(const QFont &font)
    : m_font(font),
      m_metrics(font),
      m_exact(font),
      m_height(m_metrics.height()),
      m_ascent(m_metrics.ascent()),
      m_exactAscent(m_exact.ascent())
{
}

TextWidths::Character TextWidths::measure(QChar c) const
{
    return {m_exact.horizontalAdvance(c), m_exact.boundingRect(c)};
}

std::optional<TextWidths::Character> TextWidths::character(QChar c) const
{
    const char16_t code = c.unicode();
    if (code >= FirstPrintable && code < EndPrintable) {
        std::optional<Character> &known = m_printable[code - FirstPrintable];
        if (!known)
            known = measure(c);
        return known;
    }
    if (!Measurable(c))
        return std::nullopt;
    auto found = m_characters.constFind(code);
    if (found == m_characters.cend())
        found = m_characters.insert(code, measure(c));
    return *found;
}

std::optional<qreal> TextWidths::advance(QChar c) const
{
    const std::optional<Character> found = character(c);
    return found ? std::optional<qreal>(found->advance) : std::nullopt;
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

std::optional<QRect> ChangedInk(const TextWidths &widths, const QString &before,
                                const QString &after, QPointF origin)
{
    if (before == after)
        return QRect();
    if (before.size() != after.size())
        return std::nullopt;
    // Each text's characters at their own places: where the two differ in the middle but end
    // level, the characters between move too, and their ink counts on both sides.
    QRectF ink;
    qreal xBefore = origin.x();
    qreal xAfter = origin.x();
    for (qsizetype i = 0; i < after.size(); ++i) {
        const std::optional<TextWidths::Character> old = widths.character(before[i]);
        const std::optional<TextWidths::Character> now = widths.character(after[i]);
        if (!old || !now)
            return std::nullopt;
        if (before[i] != after[i] || xBefore != xAfter) {
            ink |= old->ink.translated(xBefore, origin.y());
            ink |= now->ink.translated(xAfter, origin.y());
        }
        xBefore += old->advance;
        xAfter += now->advance;
    }
    if (xBefore != xAfter)
        return std::nullopt; // the text grew or shrank: all of it moves
    if (ink.isNull())
        return QRect(); // spaces for spaces: nothing to see
    return ink.toAlignedRect().adjusted(-1, -1, 1, 1);
}

int GlyphSlack(const QFontMetrics &metrics)
{
    return 2 + metrics.height() / 8;
}
