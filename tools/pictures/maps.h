#pragma once

#include "coastlines.h"

#include <QImage>
#include <QString>

class SolarEclipse;

struct EclipseMapText {
    QString title;
    QString source;
};

// A world map in plate carrée (the whole globe stretched to the image, as
// the program's map pages expect) with the track of a total eclipse as a
// band of its true width. Returned with exactly 16 colours, `scale` times `size` in pixels
// (2 for screens that scale by two).
QImage drawTotalEclipseMap(const QList<Shoreline> &shores, const SolarEclipse &eclipse, QSize size,
                           const EclipseMapText &text, int scale = 1);

// The same map with the whole region from where a partial eclipse could be
// seen shaded and outlined. Returned with at most 256 colours.
QImage drawPartialEclipseMap(const QList<Shoreline> &shores, const SolarEclipse &eclipse, QSize size,
                             const EclipseMapText &text, int scale = 1);
