#pragma once

#include "widgets/ChangedText.h"

#include <QLabel>
#include <optional>

// A label for a clock's text. A plain QLabel repaints itself whole for every new text; a
// clock changes one or two digits a second, so this one repaints only the characters that
// changed (the whole label when the text's length or width changes). Everything else,
// accessibility included, is QLabel's.
class ClockLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Hides QLabel::setText, which is not virtual: call it through a ClockLabel.
    void setText(const QString &text);

private:
    std::optional<QRect> changedArea(const QString &before, const QString &after);
    const TextWidths &widths();

    std::optional<TextWidths> m_widths; // for the font the label had when last measured
};
