#include "widgets/ClockLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

void ClockLabel::setText(const QString &text)
{
    const QString before = QLabel::text();
    if (text == before)
        return;
    followBackground();
    const std::optional<QRect> area = changedArea(before, text);
    if (!area || testAttribute(Qt::WA_UpdatesDisabled)) {
        QLabel::setText(text);
        if (m_paintsAtOnce && isVisible())
            repaint();
        return;
    }
    // QLabel::setText asks for a repaint of the whole label; the flag (unlike
    // setUpdatesEnabled, which repaints everything when it is turned back on) only drops
    // that request, and the changed characters are asked for instead.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (m_paintsAtOnce && isVisible())
        repaint(*area);
    else
        update(*area);
}

void ClockLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        followBackground();
}

void ClockLabel::followBackground()
{
    // A background of one opaque colour is painted here, under the digits, with the same
    // painter; anything else (a gradient, a style sheet, a see-through label) Qt paints first.
    const QBrush &brush = palette().brush(backgroundRole());
    const bool opaque = autoFillBackground() && !testAttribute(Qt::WA_StyledBackground) &&
                        brush.style() == Qt::SolidPattern && brush.isOpaque();
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

const TextWidths &ClockLabel::widths()
{
    if (!m_widths || m_widths->font() != font()) {
        m_widths.emplace(font());
        m_glyphs.clear();
    }
    return *m_widths;
}

QRect ClockLabel::textArea()
{
    // As QLabel lays out its text: inside the margin and, in a frame, half an 'x' from the
    // sides the text is aligned to.
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    if (inset < 0 && frameWidth() > 0)
        inset = qRound(*widths().advance(u'x')) / 2 - margin();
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

bool ClockLabel::drawnHere(const QString &text) const
{
    const bool plain = textFormat() == Qt::PlainText ||
                       (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    return plain && !wordWrap() && !text.contains(u'\n') && !text.contains(u'&') &&
           isEnabled() && std::all_of(text.cbegin(), text.cend(), TextWidths::Measurable);
}

std::optional<ClockLabel::Placement> ClockLabel::placement(const QString &text)
{
    if (!drawnHere(text))
        return std::nullopt;
    const TextWidths &measure = widths();
    const QRect contents = textArea();
    const QRect box = QStyle::alignedRect(
        layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
        QSize(measure.width(text), measure.height()), contents);
    if (!contents.contains(box))
        return std::nullopt; // clipped text: QLabel places it by rules of its own
    return Placement{box, box.top() + measure.ascent()};
}

std::optional<QRect> ClockLabel::changedArea(const QString &before, const QString &after)
{
    // Two texts of one width are placed in one box, so the new text's place is the old
    // one's; the old text must have been drawn here too.
    if (!drawnHere(before))
        return std::nullopt;
    const std::optional<Placement> to = placement(after);
    if (!to)
        return std::nullopt;
    return ChangedInk(widths(), before, after, QPointF(to->box.left(), to->baseline));
}

void ClockLabel::paintEvent(QPaintEvent *event)
{
    const bool fill = testAttribute(Qt::WA_OpaquePaintEvent); // Qt left the background here
    const QString shown = text();
    const std::optional<Placement> place = placement(shown);
    if (!place) {
        if (fill)
            QPainter(this).fillRect(event->rect(), palette().brush(backgroundRole()));
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (fill)
        painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    if (!contentsRect().contains(event->rect()))
        drawFrame(&painter);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const TextWidths &measure = widths();
    // Each character is laid out once and kept, and drawn only where its ink meets what is
    // repainted: a changed digit is one blit.
    const QRectF repainted = event->rect();
    const qreal top = place->baseline - measure.exactAscent();
    qreal x = place->box.left();
    for (const QChar c : shown) {
        const TextWidths::Character character = *measure.character(c); // as placement() found
        const QRectF ink = character.ink.translated(x, place->baseline);
        if (!ink.isEmpty() && ink.adjusted(-1, -1, 1, 1).intersects(repainted)) {
            auto glyph = m_glyphs.find(c.unicode());
            if (glyph == m_glyphs.end()) {
                glyph = m_glyphs.insert(c.unicode(), QStaticText(QString(c)));
                glyph->setTextFormat(Qt::PlainText);
                glyph->prepare(QTransform(), font());
            }
            painter.drawStaticText(QPointF(x, top), *glyph);
        }
        x += character.advance;
    }
}
