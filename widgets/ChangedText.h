#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QFontMetrics;

// The part of a one-line text that must be drawn again when it changes from `before` to
// `after`, both drawn from the left edge of `line`: the span from the first to the last
// character that differ, widened by `slack` pixels each side for glyphs that reach past
// their advance. An empty rectangle when nothing changed. Nothing when the texts differ in
// length or width, since then characters move and the caller repaints the whole text.
std::optional<QRect> ChangedTextArea(const QFontMetrics &metrics, const QString &before,
                                     const QString &after, const QRect &line, int slack);

// The slack for a font: the antialiased edge and overhang of its glyphs.
int GlyphSlack(const QFontMetrics &metrics);
