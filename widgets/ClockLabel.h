#pragma once

#include "widgets/ChangedText.h"

#include <QHash>
#include <QLabel>
#include <QStaticText>
#include <optional>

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
    // costs a wake-up of the loop and a round through it for each new text).
    void setPaintsAtOnce(bool atOnce) { m_paintsAtOnce = atOnce; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Where a plain one-line text that fits is drawn: its box and baseline. Nothing for any
    // other text, which QLabel lays out and draws.
    struct Placement {
        QRect box;
        int baseline;
    };
    QRect textArea();
    bool drawnHere(const QString &text) const;
    std::optional<Placement> placement(const QString &text);
    std::optional<QRect> changedArea(const QString &before, const QString &after);
    const TextWidths &widths();
    void followBackground();

    std::optional<TextWidths> m_widths; // for the font the label had when last measured
    QHash<char16_t, QStaticText> m_glyphs; // each character laid out once, for that font
    bool m_paintsAtOnce = false;
};
