#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>
#include <optional>

// The widths of short one-line texts in one font, from the advances of their characters,
// each measured once. A clock redraws a dozen characters many times a second; summing their
// advances costs nothing next to shaping the whole text again each time. Texts with
// characters that combine or pair up (from U+0300 on) are shaped as a whole.
class TextWidths
{
public:
    explicit TextWidths(const QFont &font) : m_font(font), m_metrics(font), m_exact(font) {}

    const QFont &font() const { return m_font; }
    const QFontMetrics &metrics() const { return m_metrics; }
    int width(QStringView text) const;
    // A character's advance, unrounded; none for one that combines or pairs up.
    std::optional<qreal> advance(QChar c) const;

private:
    QFont m_font;
    QFontMetrics m_metrics;
    QFontMetricsF m_exact; // advances unrounded, so that their sum rounds as the text's does
    mutable QHash<char16_t, qreal> m_advances;
};

// The part of a one-line text that must be drawn again when it changes from `before` to
// `after`, both drawn from the left edge of `line`: the span from the first to the last
// character that differ, widened by `slack` pixels each side for glyphs that reach past
// their advance. An empty rectangle when nothing changed. Nothing when the texts differ in
// length or width, since then characters move and the caller repaints the whole text.
std::optional<QRect> ChangedTextArea(const TextWidths &widths, const QString &before,
                                     const QString &after, const QRect &line, int slack);

// The slack for a font: the antialiased edge and overhang of its glyphs.
int GlyphSlack(const QFontMetrics &metrics);
