#pragma once

#include <QIcon>
#include <QPixmap>

// The banner across the top of the about box: the program's name beside a globe and a clock
// face on a dark-blue ground. Its lowest band is left in the window colour, because the
// product name label below overlaps it.
QPixmap PaintAboutBanner(const QSize &size, qreal devicePixelRatio = 1.0);

// Height of that light band at the bottom of a banner of `height` pixels.
int AboutBannerLightBand(int height);

// A small globe for the web-site button.
QIcon WebSiteGlyph();
