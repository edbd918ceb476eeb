#pragma once

#include "coastlines.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <vector>

// Longitude facing the viewer on the program's icon: Europe and Africa,
// with a little of the Americas and Asia at the edges.
inline constexpr double kIconLongitude = 10.0;

// The program's icon: a globe seen from above 20°N with a small clock face
// over its lower right. The same drawing serves every size, but small
// rasters get fewer islands, no graticule and whole-pixel outlines, because
// at 16 pixels detail only turns into noise.
class GlobeIcon
{
public:
    explicit GlobeIcon(const QList<Shoreline> &shores);

    // A square ARGB picture with a transparent background.
    QImage raster(int size, double centreLongitude = kIconLongitude) const;

    // The same icon as a standalone SVG document, 256 units across.
    QByteArray svg() const;

    using Vec3 = std::array<double, 3>;
    struct Ring {
        int level = 1;
        std::vector<Vec3> points; // unit vectors, dense enough to bend with the sphere
    };

private:
    std::vector<Ring> m_rings;
};
