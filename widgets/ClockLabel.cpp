#include "widgets/ClockLabel.h"

#include <QStyle>
#include <QTextDocument>

void ClockLabel::setText(const QString &text)
{
    const QString before = QLabel::text();
    if (text == before)
        return;
    const std::optional<QRect> area = changedArea(before, text);
    if (!area || testAttribute(Qt::WA_UpdatesDisabled)) {
        QLabel::setText(text);
        return;
    }
    // QLabel::setText asks for a repaint of the whole label; the flag (unlike
    // setUpdatesEnabled, which repaints everything when it is turned back on) only drops
    // that request, and the changed characters are asked for instead.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(*area);
}

const TextWidths &ClockLabel::widths()
{
    if (!m_widths || m_widths->font() != font())
        m_widths.emplace(font());
    return *m_widths;
}

std::optional<QRect> ClockLabel::changedArea(const QString &before, const QString &after)
{
    const bool plain = textFormat() == Qt::PlainText ||
                       (textFormat() == Qt::AutoText && !Qt::mightBeRichText(before) &&
                        !Qt::mightBeRichText(after));
    if (!plain || wordWrap() || indent() > 0 || before.contains(u'\n') || after.contains(u'\n') ||
        before.contains(u'&'))
        return std::nullopt;

    const TextWidths &measure = widths();
    const QFontMetrics &metrics = measure.metrics();
    const QRect contents = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QRect textBox = QStyle::alignedRect(
        layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
        QSize(measure.width(after), metrics.height()), contents);
    const QRect line(textBox.left(), contents.top(), textBox.width(), contents.height());
    const std::optional<QRect> area =
        ChangedTextArea(measure, before, after, line, GlyphSlack(metrics));
    if (area && !contents.contains(textBox))
        return std::nullopt; // clipped text: QLabel places it by rules of its own
    return area;
}
