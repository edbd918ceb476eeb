#pragma once

#include <QColor>

class QWidget;

// The light desktop the windows were drawn for. A text whose colour the program fixes (navy
// labels, a chosen clock colour) was meant to sit on one of these; on a dark desktop the
// system's own face would be dark as well, so such a control carries its background with it.
namespace ClassicColours {
inline const QColor ButtonFace(192, 192, 192);
inline const QColor Window(255, 255, 255);
inline const QColor WindowText(0, 0, 0);
inline const QColor Highlight(0, 0, 128);
inline const QColor HighlightedText(255, 255, 255);
inline const QColor Navy(0, 0, 128);
inline const QColor Blue(0, 0, 255);
} // namespace ClassicColours

// Gives `control` the text colour `text` on its own fill of `background`, whatever the
// desktop's palette: the text roles (window, button and edit text) take `text`, the
// background roles take `background`, and the control fills its background itself.
void SetClassicColours(QWidget *control, const QColor &text,
                       const QColor &background = ClassicColours::ButtonFace);

// Gives `control`, a text drawn on the window's face, the text colour `text`. On a light face
// the text reads as it is and sits on the face of the desktop's own palette; only where the
// face is too dark for it (a dark desktop) does it bring the classic button face with it.
void SetFaceTextColours(QWidget *control, const QColor &text);

// The contrast ratio of two colours as the accessibility guidelines define it: 1 to 21.
double ContrastRatio(const QColor &a, const QColor &b);
