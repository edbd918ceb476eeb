#include "widgets/ClockLabel.h"

#include <QPaintEvent>
#include <QPainter>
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
    if (!m_widths || m_widths->font() != font()) {
        m_widths.emplace(font());
        m_glyphs.clear();
    }
    return *m_widths;
}

QRect ClockLabel::textArea() const
{
    // As QLabel lays out its text: inside the margin and, in a frame, half an 'x' from the
    // sides the text is aligned to.
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    if (inset < 0 && frameWidth() > 0)
        inset = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (inset > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + inset);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - inset);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + inset);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - inset);
    }
    return area;
}

std::optional<ClockLabel::Placement> ClockLabel::placement(const QString &text)
{
    const bool plain = textFormat() == Qt::PlainText ||
                       (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    if (!plain || wordWrap() || text.contains(u'\n') || text.contains(u'&') ||
        !isEnabled())
        return std::nullopt;
    const TextWidths &measure = widths();
    const QFontMetrics &metrics = measure.metrics();
    const QRect contents = textArea();
    const QRect box = QStyle::alignedRect(
        layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
        QSize(measure.width(text), metrics.height()), contents);
    if (!contents.contains(box))
        return std::nullopt; // clipped text: QLabel places it by rules of its own
    return Placement{box, box.top() + metrics.ascent()};
}

std::optional<QRect> ClockLabel::changedArea(const QString &before, const QString &after)
{
    const std::optional<Placement> from = placement(before);
    const std::optional<Placement> to = placement(after);
    if (!from || !to)
        return std::nullopt;
    const TextWidths &measure = widths();
    const QRect contents = textArea();
    const QRect line(to->box.left(), contents.top(), to->box.width(), contents.height());
    return ChangedTextArea(measure, before, after, line, GlyphSlack(measure.metrics()));
}

void ClockLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = text();
    const std::optional<Placement> place = placement(shown);
    if (!place) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const TextWidths &measure = widths();
    const int slack = GlyphSlack(measure.metrics());
    const int left = event->rect().left() - slack;
    const int right = event->rect().right() + slack;
    // Each character is laid out once and kept: drawing two digits is then two blits.
    const qreal top = place->baseline - QFontMetricsF(font()).ascent();
    qreal x = place->box.left();
    for (const QChar c : shown) {
        const qreal step = *measure.advance(c); // placement() refused any other text
        if (x + step >= left && x <= right && !c.isSpace()) {
            auto glyph = m_glyphs.find(c.unicode());
            if (glyph == m_glyphs.end()) {
                glyph = m_glyphs.insert(c.unicode(), QStaticText(QString(c)));
                glyph->setTextFormat(Qt::PlainText);
                glyph->prepare(QTransform(), font());
            }
            painter.drawStaticText(QPointF(x, top), *glyph);
        }
        x += step;
    }
}
