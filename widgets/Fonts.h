#pragma once

#include <QFont>

// The one place where the fonts the windows were laid out with (Windows fonts, sizes in
// pixels) become fonts this desktop has. Each Windows family is asked for by a free family
// of similar build and width, through fontconfig: Arial by Liberation Sans, its metric twin;
// "MS Sans Serif" and Tahoma, both about as wide as Arial, by the same. Any other family is
// asked for as named.
QFont WindowsFont(const QString &family, int pixels, bool bold = false, bool italic = false);

QFont ArialFont(int pixels, bool bold = false, bool italic = false);

class QLabel;

// Gives a label `font`, made smaller a pixel at a time where a stand-in font would make one of
// the texts the label shows wider than `width`, frame included. The label's text stays.
void FitLabelFont(QLabel *label, QFont font, const QStringList &texts, int width);
