#include "widgets/ClockLabel.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cmath>

void ClockLabel::setText(const QString &text)
{
    takeText(text, true);
}

void ClockLabel::setTextPaced(const QString &text, quint32 nowMs)
{
    // The screen's rate, asked again each second: asking costs as much as the pacing saves
    // when it is done every tick, and a window moved to another screen is paced by the new
    // one's rate within the second.
    if (!m_rateReadAt || nowMs - *m_rateReadAt >= 1000) {
        if (const QScreen *shownOn = screen())
            m_pacer.setRefreshRate(shownOn->refreshRate());
        m_rateReadAt = nowMs;
    }
    if (takeText(text, m_pacer.due(nowMs)))
        m_pacer.painted(nowMs);
}

bool ClockLabel::takeText(const QString &text, bool paintNow)
{
    const QString before = QLabel::text();
    if (text == before)
        return false;
    followBackground();
    std::optional<Placement> placed;
    const std::optional<QRect> area = changedArea(before, text, placed);
    const bool atOnce = m_paintsAtOnce && isVisible();
    if (!area || testAttribute(Qt::WA_UpdatesDisabled)) {
        // Another width (or updates held back): the whole label is repainted, waiting
        // digits with it, at once by one that paints at once, paced or not.
        QLabel::setText(text);
        m_pending = rect();
        paintPending();
        return atOnce;
    }
    // QLabel::setText asks for a repaint of the whole label; the flag (unlike
    // setUpdatesEnabled, which repaints everything when it is turned back on) only drops
    // that request, and the changed characters are asked for instead.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (!atOnce) {
        update(*area);
        return false;
    }
    m_pending |= *area;
    if (!paintNow) {
        if (!m_pendingTimer.isActive())
            m_pendingTimer.start(m_pacer.longestWaitMs(), this);
        return false;
    }
    // Painted before anything can move it: the text's place just found holds.
    m_placedNow = placed;
    paintPending();
    m_placedNow.reset();
    return true;
}

void ClockLabel::paintPending()
{
    m_pendingTimer.stop();
    if (m_pending.isEmpty())
        return;
    if (m_paintsAtOnce && isVisible())
        repaint(m_pending);
    else
        update(m_pending);
    m_pending = {};
}

void ClockLabel::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_pendingTimer.timerId())
        paintPending();
    else
        QLabel::timerEvent(event);
}

void ClockLabel::setPaintsAtOnce(bool atOnce)
{
    m_paintsAtOnce = atOnce;
    if (!atOnce) {
        paintPending();
        forgetKeptCells();
    }
}

void ClockLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        followBackground();
        forgetKeptCells();
        break;
    case QEvent::FontChange:
        forgetKeptCells();
        break;
    default:
        break;
    }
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
        forgetKeptCells();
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

std::optional<QRect> ClockLabel::changedArea(const QString &before, const QString &after,
                                             std::optional<Placement> &to)
{
    // Two texts of one width are placed in one box, so the new text's place is the old
    // one's; the old text must have been drawn here too.
    if (!drawnHere(before))
        return std::nullopt;
    to = placement(after);
    if (!to)
        return std::nullopt;
    return ChangedInk(widths(), before, after, QPointF(to->box.left(), to->baseline));
}

void ClockLabel::paintEvent(QPaintEvent *event)
{
    const bool fill = testAttribute(Qt::WA_OpaquePaintEvent); // Qt left the background here
    const QString shown = text();
    const std::optional<Placement> place = m_placedNow ? m_placedNow : placement(shown);
    if (!place) {
        if (fill)
            QPainter(this).fillRect(event->rect(), palette().brush(backgroundRole()));
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect repainted = event->rect();
    const bool withinFrame = contentsRect().contains(repainted);
    if (m_paintsAtOnce && fill && withinFrame && paintKeptCells(painter, shown, *place, repainted))
        return;
    if (fill)
        painter.fillRect(repainted, palette().brush(backgroundRole()));
    if (!withinFrame)
        drawFrame(&painter);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    drawCharacters(painter, shown, *place, repainted);
}

namespace {
// Whether a character's ink, from `origin` on the baseline, reaches into `area`.
bool InkMeets(const TextWidths::Character &character, QPointF origin, const QRectF &area)
{
    const QRectF ink = character.ink.translated(origin);
    return !ink.isEmpty() && ink.adjusted(-1, -1, 1, 1).intersects(area);
}
} // namespace

void ClockLabel::drawCharacters(QPainter &painter, const QString &shown, const Placement &place,
                                const QRectF &area)
{
    const TextWidths &measure = widths();
    // Each character is laid out once and kept, and drawn only where its ink meets what is
    // repainted: a changed digit is one blit.
    const qreal top = place.baseline - measure.exactAscent();
    qreal x = place.box.left();
    for (const QChar c : shown) {
        const TextWidths::Character character = *measure.character(c); // as placement() found
        if (InkMeets(character, QPointF(x, place.baseline), area))
            drawCharacter(painter, c, QPointF(x, top));
        x += character.advance;
    }
}

void ClockLabel::drawCharacter(QPainter &painter, QChar c, QPointF topLeft)
{
    auto glyph = m_glyphs.find(c.unicode());
    if (glyph == m_glyphs.end()) {
        glyph = m_glyphs.insert(c.unicode(), QStaticText(QString(c)));
        glyph->setTextFormat(Qt::PlainText);
        glyph->prepare(QTransform(), font());
    }
    painter.drawStaticText(topLeft, *glyph);
}

bool ClockLabel::paintKeptCells(QPainter &painter, const QString &shown, const Placement &place,
                               const QRect &area)
{
    // A copy is the same pixels only where the painter moves things by whole pixels of the
    // device, and only an image can be drawn into alike.
    const QTransform toDevice = painter.deviceTransform();
    if (shown.isEmpty() || toDevice.type() > QTransform::TxTranslate ||
        toDevice.dx() != std::round(toDevice.dx()) || toDevice.dy() != std::round(toDevice.dy()))
        return false;
    const QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    const int format = static_cast<const QImage *>(device)->format();

    // The label's inside is cut into one column of cells per character. A cell's pixels
    // follow from the characters whose ink reaches into it, most often its own alone, so the
    // cells of a changing digit are kept once per digit and copied whole.
    const TextWidths &measure = widths();
    const qsizetype count = shown.size();
    QVarLengthArray<qreal, 16> starts(count + 1);
    QVarLengthArray<QRectF, 16> inks(count); // with the pixel round it that setText repaints
    qreal x = place.box.left();
    for (qsizetype i = 0; i < count; ++i) {
        const TextWidths::Character character = *measure.character(shown[i]);
        starts[i] = x;
        const QRectF ink = character.ink.translated(x, place.baseline);
        inks[i] = ink.isEmpty() ? QRectF() : ink.adjusted(-1, -1, 1, 1);
        x += character.advance;
    }
    starts[count] = x;

    // Each character's cell runs from where it starts to where the next one does, the first
    // and the last to the frame.
    QVarLengthArray<int, 16> bounds(count + 1);
    const QRect inside = contentsRect();
    bounds[0] = inside.left();
    bounds[count] = inside.right() + 1;
    for (qsizetype i = 1; i < count; ++i)
        bounds[i] = qBound(inside.left(), qRound(starts[i]), inside.right() + 1);
    const QBrush &background = palette().brush(backgroundRole());
    for (qsizetype i = 0; i < count; ++i) {
        const int left = bounds[i];
        const int end = bounds[i + 1];
        if (end <= left || end <= area.left() || left > area.right())
            continue;
        const QRect cell(left, inside.top(), end - left, inside.height());
        // The characters that put ink into the cell, each with its place: its own, and a
        // neighbour only where its antialiased edge really reaches in.
        KeptCell key{cell, {}, place.baseline, format};
        for (qsizetype j = 0; j < count; ++j) {
            if (inks[j].isNull() || !inks[j].intersects(cell) ||
                !inkReaches(shown[j], starts[j], place, cell, format))
                continue;
            key.characters += shown[j];
            const quint64 bits = std::bit_cast<quint64>(starts[j]);
            for (int shift = 0; shift < 64; shift += 16)
                key.characters += QChar(char16_t(bits >> shift));
        }
        auto kept = m_keptCells.constFind(key);
        if (kept == m_keptCells.cend()) {
            QImage image(cell.size(), QImage::Format(format));
            QPainter drawing(&image);
            drawing.translate(-cell.topLeft());
            drawing.fillRect(cell, background);
            drawing.setFont(font());
            drawing.setPen(palette().color(foregroundRole()));
            drawCharacters(drawing, shown, place, cell);
            drawing.end();
            if (m_keptBytes + image.sizeInBytes() > KeptBytesLimit)
                forgetKeptCells();
            m_keptBytes += image.sizeInBytes();
            kept = m_keptCells.insert(key, image);
        }
        painter.drawImage(cell.topLeft(), *kept);
    }
    return true;
}

bool ClockLabel::inkReaches(QChar c, qreal x, const Placement &place, const QRect &cell, int format)
{
    const InkReach key{cell, c.unicode(), x, place.baseline, format};
    const auto known = m_reaches.constFind(key);
    if (known != m_reaches.cend())
        return *known;
    // Drawn alone on the background: does any pixel of the cell change?
    QImage blank(cell.size(), QImage::Format(format));
    QPainter drawing(&blank);
    drawing.translate(-cell.topLeft());
    drawing.fillRect(cell, palette().brush(backgroundRole()));
    drawing.end();
    QImage inked = blank.copy();
    drawing.begin(&inked);
    drawing.translate(-cell.topLeft());
    drawing.setFont(font());
    drawing.setPen(palette().color(foregroundRole()));
    drawCharacter(drawing, c, QPointF(x, place.baseline - widths().exactAscent()));
    drawing.end();
    const bool reaches = inked != blank;
    m_reaches.insert(key, reaches);
    return reaches;
}

void ClockLabel::forgetKeptCells()
{
    m_keptCells.clear();
    m_reaches.clear();
    m_keptBytes = 0;
}
