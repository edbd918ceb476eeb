#pragma once

#include <QString>

// The most characters a clock's own label keeps.
inline constexpr int ClockLabelMaxLength = 64;

// A clock's label as it is kept and stored, from what the user typed or a file held:
// control characters (line breaks, tabs, escapes) dropped, blanks at either end taken off,
// then cut to ClockLabelMaxLength characters, never inside one. A label of blanks only is
// no label: the empty text.
QString CleanClockLabel(const QString &typed);

// The name a clock is shown under: its label, or its zone's name when it has none.
inline QString ClockShownName(const QString &label, const QString &zoneName)
{
    return label.isEmpty() ? zoneName : label;
}
