#pragma once

#include <vector>

// Where an eclipse of the Sun could be seen, worked out from the positions
// of the Sun and Moon (libnova: VSOP87 and ELP 2000-82B) and the shape of
// the Earth (WGS 84). The figures come out within a few kilometres, far
// finer than a pixel of the maps they are drawn on.
class SolarEclipse
{
public:
    // The eclipse is searched between two instants given in UT as Julian
    // days; deltaT is TT - UT in seconds for those years.
    SolarEclipse(double startJdUt, double endJdUt, double deltaTSeconds);

    // Greater than zero where, at some moment with the Sun above the
    // horizon, the Moon covered part of the Sun. Its size is an angle in
    // radians; only the sign and a smooth change through zero matter.
    double partialMargin(double latDeg, double lonDeg) const;
    // The same for the Moon covering the whole Sun.
    double totalMargin(double latDeg, double lonDeg) const;

    // Largest fraction of the Sun's diameter covered at that place (0 if
    // the eclipse was not seen there), and the UT Julian day of that moment.
    double magnitude(double latDeg, double lonDeg, double *whenJdUt = nullptr) const;

    struct Vec {
        double x, y, z;
    };

private:
    struct Sky {
        Vec sun, moon, observer, up;
    };
    Sky skyAt(double seconds, const Vec &ground, const Vec &normal) const;
    double minSeparationTime(const Vec &ground, const Vec &normal, double lo, double hi) const;

    double m_startJd;
    double m_seconds;
    double m_step = 60.0;
    std::vector<Vec> m_sun;
    std::vector<Vec> m_moon;
    double m_siderealStart = 0.0; // radians
};
