#pragma once

#include <QFont>

// The one place where the fonts the windows were laid out with (Windows fonts, sizes in
// pixels) become fonts this desktop has. Each Windows family is asked for by a free family
// of similar build and width, through fontconfig: Arial by Liberation Sans, its metric twin;
// "MS Sans Serif" likewise; Tahoma by DejaVu Sans. Any other family is asked for as named.
QFont WindowsFont(const QString &family, int pixels, bool bold = false, bool italic = false);

QFont ArialFont(int pixels, bool bold = false, bool italic = false);
