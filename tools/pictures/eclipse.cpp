#include "eclipse.h"
#include "GoldenSection.h"

#include <libnova/libnova.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kEarthA = 6378.137; // km, WGS 84
constexpr double kEarthF = 1.0 / 298.257223563;
constexpr double kAu = 149597870.7;
constexpr double kSunRadius = 696000.0;
// The Moon's radius in Earth radii: the larger value stands for the mean
// limb (the edge of the penumbra), the smaller one for the valleys between
// limb mountains through which the last sunlight shines (totality).
constexpr double kMoonPenumbral = 0.2725076 * kEarthA;
constexpr double kMoonUmbral = 0.272281 * kEarthA;
// Earth's turning relative to the stars, radians per SI second.
constexpr double kSiderealRate = 7.2921158553e-5;

using V = SolarEclipse::Vec;
V sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(V a) { return std::sqrt(dot(a, a)); }

V fromSpherical(double raDeg, double decDeg, double distance)
{
    const double ra = raDeg * kDeg;
    const double dec = decDeg * kDeg;
    return {distance * std::cos(dec) * std::cos(ra), distance * std::cos(dec) * std::sin(ra),
            distance * std::sin(dec)};
}

double separation(V a, V b)
{
    // atan2 keeps its precision for the small angles that matter here.
    const V c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(norm(c), dot(a, b));
}

} // namespace

SolarEclipse::SolarEclipse(double startJdUt, double endJdUt, double deltaTSeconds)
    : m_startJd(startJdUt)
    , m_seconds((endJdUt - startJdUt) * 86400.0)
{
    const int samples = int(std::ceil(m_seconds / m_step)) + 2;
    for (int i = 0; i < samples; ++i) {
        const double jdUt = startJdUt + i * m_step / 86400.0;
        const double jdTt = jdUt + deltaTSeconds / 86400.0;
        ln_equ_posn sun{}, moon{};
        ln_get_solar_equ_coords(jdTt, &sun);
        ln_get_lunar_equ_coords(jdTt, &moon);
        const V s = fromSpherical(sun.ra, sun.dec, ln_get_earth_solar_dist(jdTt) * kAu);
        const V m = fromSpherical(moon.ra, moon.dec, ln_get_lunar_earth_dist(jdTt));
        m_sun.push_back(s);
        m_moon.push_back(m);
    }
    m_siderealStart = ln_get_apparent_sidereal_time(startJdUt) * 15.0 * kDeg;
}

SolarEclipse::Sky SolarEclipse::skyAt(double seconds, const Vec &ground, const Vec &normal) const
{
    const double f = std::clamp(seconds / m_step, 0.0, double(m_sun.size() - 1) - 1e-9);
    const auto i = size_t(f);
    const double w = f - double(i);
    auto lerp = [w](const Vec &a, const Vec &b) {
        return Vec{a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w};
    };
    const double theta = m_siderealStart + kSiderealRate * seconds;
    const double c = std::cos(theta), s = std::sin(theta);
    auto turn = [c, s](const Vec &v) { return Vec{v.x * c - v.y * s, v.x * s + v.y * c, v.z}; };
    return {lerp(m_sun[i], m_sun[i + 1]), lerp(m_moon[i], m_moon[i + 1]), turn(ground), turn(normal)};
}

namespace {

struct Place {
    V ground, normal;
};

Place place(double latDeg, double lonDeg)
{
    const double lat = latDeg * kDeg, lon = lonDeg * kDeg;
    const double e2 = kEarthF * (2.0 - kEarthF);
    const double n = kEarthA / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
    const V ground{n * std::cos(lat) * std::cos(lon), n * std::cos(lat) * std::sin(lon),
                   n * (1.0 - e2) * std::sin(lat)};
    const V normal{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    return {ground, normal};
}

struct Look {
    double separation, sunRadius, moonPenumbral, moonUmbral, altitude;
};

template<typename Sky>
Look look(const Sky &sky)
{
    const V p = sky.observer;
    const V toSun = sub(sky.sun, p);
    const V toMoon = sub(sky.moon, p);
    const double ds = norm(toSun), dm = norm(toMoon);
    const V up = sky.up;
    return {separation(toSun, toMoon), std::asin(kSunRadius / ds), std::asin(kMoonPenumbral / dm),
            std::asin(kMoonUmbral / dm), std::asin(std::clamp(dot(toSun, up) / ds, -1.0, 1.0))};
}

} // namespace

double SolarEclipse::minSeparationTime(const Vec &ground, const Vec &normal, double lo, double hi) const
{
    auto separation = [&](double t) { return look(skyAt(t, ground, normal)).separation; };
    return goldenSectionMinimum(separation, lo, hi, 0.5); // to half a second
}

double SolarEclipse::partialMargin(double latDeg, double lonDeg) const
{
    const Place pl = place(latDeg, lonDeg);
    const Vec &g = pl.ground, &n = pl.normal;
    auto margin = [&](double t) {
        const Look l = look(skyAt(t, g, n));
        return std::min(l.sunRadius + l.moonPenumbral - l.separation, l.altitude);
    };
    // The margin rises and falls once during the eclipse, except where the
    // Sun rises or sets meanwhile; a coarse scan finds the right hump and a
    // fine search its top.
    const double coarse = 120.0;
    double bestT = 0.0, best = -1e9;
    for (double t = 0.0; t <= m_seconds; t += coarse) {
        const double v = margin(t);
        if (v > best) {
            best = v;
            bestT = t;
        }
    }
    const double t = goldenSectionMaximum(margin, std::max(0.0, bestT - coarse),
                                        std::min(m_seconds, bestT + coarse), 0.5);
    return std::max(best, margin(t));
}

double SolarEclipse::totalMargin(double latDeg, double lonDeg) const
{
    const Place pl = place(latDeg, lonDeg);
    const Vec &g = pl.ground, &n = pl.normal;
    const double coarse = 300.0;
    double bestT = 0.0, best = 1e9;
    for (double t = 0.0; t <= m_seconds; t += coarse) {
        const double v = look(skyAt(t, g, n)).separation;
        if (v < best) {
            best = v;
            bestT = t;
        }
    }
    const double t = minSeparationTime(g, n, std::max(0.0, bestT - coarse), std::min(m_seconds, bestT + coarse));
    const Look l = look(skyAt(t, g, n));
    return std::min(l.moonUmbral - l.sunRadius - l.separation, l.altitude);
}

double SolarEclipse::magnitude(double latDeg, double lonDeg, double *whenJdUt) const
{
    const Place pl = place(latDeg, lonDeg);
    const Vec &g = pl.ground, &n = pl.normal;
    double bestT = 0.0, best = 1e9;
    for (double t = 0.0; t <= m_seconds; t += 120.0) {
        const double v = look(skyAt(t, g, n)).separation;
        if (v < best) {
            best = v;
            bestT = t;
        }
    }
    const double t = minSeparationTime(g, n, std::max(0.0, bestT - 120.0), std::min(m_seconds, bestT + 120.0));
    const Look l = look(skyAt(t, g, n));
    if (whenJdUt)
        *whenJdUt = m_startJd + t / 86400.0;
    if (l.altitude < 0.0)
        return 0.0;
    return std::max(0.0, (l.sunRadius + l.moonPenumbral - l.separation) / (2.0 * l.sunRadius));
}
