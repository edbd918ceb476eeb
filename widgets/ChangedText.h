#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

// The widths of short one-line texts in one font, from the advances of their characters,
// each measured once. A clock redraws a dozen characters many times a second; summing their
// advances costs nothing next to shaping the whole text again each time. Texts with
// characters that combine or pair up (from U+0300 on) are shaped as a whole.
class TextWidths
{
public:
    explicit TextWidths(const QFont &font);

    const QFont &font() const { return m_font; }
    const QFontMetrics &metrics() const { return m_metrics; }
    // The font's line height and ascent as QFontMetrics gives them, and the ascent unrounded.
    int height() const { return m_height; }
    int ascent() const { return m_ascent; }
    qreal exactAscent() const { return m_exactAscent; }
    int width(QStringView text) const;
    // A character's advance, unrounded; none for one that combines or pairs up.
    std::optional<qreal> advance(QChar c) const;

    struct Character {
        qreal advance; // unrounded
        QRectF ink;    // where its glyph puts ink, from its origin on the baseline (the
                       // pixels the font engine renders for it); empty for a space
    };
    // Nothing for a character that combines or pairs up.
    std::optional<Character> character(QChar c) const;
    static bool Measurable(QChar c) { return c.unicode() < 0x0300; }

private:
    Character measure(QChar c) const;

    QFont m_font;
    QFontMetrics m_metrics;
    QFontMetricsF m_exact; // advances unrounded, so that their sum rounds as the text's does
    int m_height;
    int m_ascent;
    qreal m_exactAscent;
    // A clock's characters (digits, colons, letters) are looked up in a plain table.
    static constexpr char16_t FirstPrintable = u' ';
    static constexpr char16_t EndPrintable = 0x7f;
    mutable std::array<std::optional<Character>, EndPrintable - FirstPrintable> m_printable;
    mutable QHash<char16_t, Character> m_characters; // any other

};

// The part of a one-line text that must be drawn again when it changes from `before` to
// `after`, both drawn from the left edge of `line`: the span from the first to the last
// character that differ, widened by `slack` pixels each side for glyphs that reach past
// their advance. An empty rectangle when nothing changed. Nothing when the texts differ in
// length or width, since then characters move and the caller repaints the whole text.
std::optional<QRect> ChangedTextArea(const TextWidths &widths, const QString &before,
                                     const QString &after, const QRect &line, int slack);

// The pixels that must be drawn again when a one-line text drawn from `origin` (the left end
// of its baseline) changes from `before` to `after`: the ink of each character that differs,
// old and new, with a pixel round it for the antialiased edge and for glyphs placed on whole
// pixels. Most changes of a clock's digits are then one glyph's box, not a band through the
// whole line. An empty rectangle when nothing changed. Nothing when the texts differ in length
// or in width, since then characters move, or hold a character measured only as a whole text.
std::optional<QRect> ChangedInk(const TextWidths &widths, const QString &before,
                                const QString &after, QPointF origin);

// The slack for a font: the antialiased edge and overhang of its glyphs.
int GlyphSlack(const QFontMetrics &metrics);
