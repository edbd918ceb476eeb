#pragma once

#include <QString>

// The most characters a clock's own label keeps.
inline constexpr int ClockLabelMaxLength = 64;

// A clock's label as it is kept and stored, from what the user typed or a file held:
// control characters (line breaks, tabs, escapes) and the controls that embed, override or
// isolate a direction (U+202A to U+202E, U+2066 to U+2069) dropped, blanks at either end taken off,
// then cut to ClockLabelMaxLength characters, never inside one. A label of blanks only is
// no label: the empty text.
QString CleanClockLabel(const QString &typed);

// The name a clock is shown under: its label, or its zone's name when it has none.
inline QString ClockShownName(const QString &label, const QString &zoneName)
{
    return label.isEmpty() ? zoneName : label;
}

// A clock's name as it stands in a line with other text (the tray's hint, Copy): a name that
// holds right-to-left letters is set apart (FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE),
// so that it reads in its own direction and moves nothing around it, the time after it
// included. A name without any is returned as it is: set apart or not, it shows the same.
QString IsolatedClockName(const QString &name);
