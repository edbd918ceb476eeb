#pragma once

#include "base/FramePacer.h"
#include "widgets/ChangedText.h"

#include <QBasicTimer>
#include <QHash>
#include <QLabel>
#include <QImage>
#include <QStaticText>
#include <optional>

class QPainter;

// A label for a clock's text. A plain QLabel repaints itself whole for every new text; a
// clock changes one or two digits a second, so this one repaints only the ink of the
// characters that changed (the whole label when the text's length or width changes), and
// draws a plain one-line text itself, character by character at their summed advances, so
// that redrawing two digits neither lays out the whole text nor draws the frame again. On a
// background of one solid colour it paints that colour itself, with the digits, in one pass.
// Everything else, accessibility included, is QLabel's.
class ClockLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Hides QLabel::setText, which is not virtual: call it through a ClockLabel.
    void setText(const QString &text);

    // For a display that changes many times a second: the changed characters are drawn and
    // sent to the screen within setText, instead of on a later turn of the event loop (which
    // costs a wake-up of the loop and a round through it for each new text). What it shows of
    // each digit at each place is kept as drawn and copied the next time, rather than
    // antialiased again (at most KeptBytesLimit bytes).
    void setPaintsAtOnce(bool atOnce);

    // For a text that follows a timer faster than the screen shows frames (read at `nowMs` of
    // a millisecond counter): set at once, as setText sets it, but on a label that paints at
    // once, painted only when the last paint was a frame or more ago. What changed otherwise
    // waits for the next text, for paintPending(), or two frames at the most: a frame painted
    // twice is work nobody sees.
    void setTextPaced(const QString &text, quint32 nowMs);
    // Puts on the screen at once what a paced text left waiting: the timer that set the texts
    // stopped, and its last text is to be seen as it is.
    void paintPending();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // Where a plain one-line text that fits is drawn: its box and baseline. Nothing for any
    // other text, which QLabel lays out and draws.
    struct Placement {
        QRect box;
        int baseline;
    };
    // Sets the text and, on a label that paints at once, paints what changed now when
    // `paintNow`, or leaves it waiting. Returns whether it painted.
    bool takeText(const QString &text, bool paintNow);
    QRect textArea();
    bool drawnHere(const QString &text) const;
    std::optional<Placement> placement(const QString &text);
    // Also gives where `after` is placed, when it is drawn here.
    std::optional<QRect> changedArea(const QString &before, const QString &after,
                                     std::optional<Placement> &to);
    const TextWidths &widths();
    void followBackground();
    // Draws the characters of `shown` whose ink meets `area`, the background already there.
    void drawCharacters(QPainter &painter, const QString &shown, const Placement &place,
                        const QRectF &area);
    void drawCharacter(QPainter &painter, QChar c, QPointF topLeft);
    // Paints `area` (within the frame, on the solid background) from copies of the cells
    // (see the .cpp) it covers, as they were drawn the last time they held the same
    // characters at the same places; false when the painter cannot take a copy pixel for
    // pixel (a scaled screen, a device that is no image).
    bool paintKeptCells(QPainter &painter, const QString &shown, const Placement &place,
                        const QRect &area);
    // Whether `c`, drawn from `x` on the baseline, changes any pixel of `cell`: found once by
    // drawing it there alone.
    bool inkReaches(QChar c, qreal x, const Placement &place, const QRect &cell, int format);
    void forgetKeptCells();

    // A cell as drawn: its place, the characters that put ink into it (each followed by the
    // bits of where it starts), and the image format drawn into.
    struct KeptCell {
        QRect area;
        QString characters;
        int baseline;
        int format;
        friend bool operator==(const KeptCell &a, const KeptCell &b)
        {
            return a.area == b.area && a.characters == b.characters && a.baseline == b.baseline &&
                   a.format == b.format;
        }
        friend size_t qHash(const KeptCell &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.area.x(), key.area.y(), key.area.width(),
                              key.area.height(), key.characters, key.baseline);
        }
    };
    struct InkReach {
        QRect cell;
        char16_t character;
        qreal x;
        int baseline;
        int format;
        friend bool operator==(const InkReach &a, const InkReach &b)
        {
            return a.cell == b.cell && a.character == b.character && a.x == b.x &&
                   a.baseline == b.baseline && a.format == b.format;
        }
        friend size_t qHash(const InkReach &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.cell.x(), key.cell.width(), key.character, key.x,
                              key.baseline);
        }
    };
    QHash<InkReach, bool> m_reaches;
    QHash<KeptCell, QImage> m_keptCells;
    qsizetype m_keptBytes = 0;
    static constexpr qsizetype KeptBytesLimit = 128 * 1024;

    std::optional<TextWidths> m_widths; // for the font the label had when last measured
    QHash<char16_t, QStaticText> m_glyphs; // each character laid out once, for that font
    bool m_paintsAtOnce = false;
    std::optional<Placement> m_placedNow; // while setText repaints the text it placed
    FramePacer m_pacer; // when a paced text is painted
    std::optional<quint32> m_rateReadAt; // when the pacer last learnt the screen's rate
    QRect m_pending; // changed by paced texts and not painted yet
    QBasicTimer m_pendingTimer; // paints m_pending if no text comes to paint it
};
