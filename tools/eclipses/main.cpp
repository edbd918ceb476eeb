// Finds every eclipse of the Moon from 2000 on and writes the table the
// program looks the next one up in (pages/LunarEclipseTable.cpp). Run it
// with the repository's root as argument; see README.md.

#include "GoldenSection.h"

#include <libnova/libnova.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kArcsec = kDeg / 3600.0;
constexpr double kEarthRadius = 6378.137; // km, equatorial
constexpr double kMoonRadius = 1737.4;    // km, mean
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kAberration = 20.4898 / 3600.0; // degrees at 1 AU

constexpr int kFirstYear = 2000;
constexpr int kEndYear = 2201; // exclusive: the table runs to the end of 2200

// TT - UT in seconds for a decimal year: the polynomials of Espenak and
// Meeus (2006), which the published eclipse canons use. Beyond the present
// the value is an extrapolation; by 2100 it may be off by a minute or two,
// which moves an eclipse by as much and no more.
double deltaT(double year)
{
    if (year < 2005.0) {
        const double t = year - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (year < 2050.0) {
        const double t = year - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (year - 1820.0) / 100.0;
    if (year < 2150.0)
        return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - year);
    return -20.0 + 32.0 * u * u;
}

double yearOf(double jd)
{
    return 2000.0 + (jd - 2451544.5) / 365.2425;
}

struct Sky {
    double separation;  // Moon's centre from the shadow's axis, radians
    double moonDistance; // km
    double sunDistance;  // AU
};

// Both bodies as seen from the Earth's centre at a TT Julian day, in ecliptic
// coordinates. libnova's solar longitude is not in the same frame as its lunar
// one: taking the nutation in longitude and the annual aberration off the Sun
// puts the shadow's axis where the published canons have it; without that the
// instants come out 5 to 70 seconds late, varying with the nutation's 18.6-year
// swing (compared in the program's tests against published instants).
Sky skyAt(double jdTt)
{
    ln_lnlat_posn sun{}, moon{};
    ln_get_solar_ecl_coords(jdTt, &sun);
    ln_get_lunar_ecl_coords(jdTt, &moon, 0.0);
    ln_nutation nutation{};
    ln_get_nutation(jdTt, &nutation);
    const double sunDistance = ln_get_earth_solar_dist(jdTt);
    sun.lng -= nutation.longitude + kAberration / sunDistance;
    const double axisLon = (sun.lng + 180.0) * kDeg;
    const double axisLat = -sun.lat * kDeg;
    const double moonLon = moon.lng * kDeg;
    const double moonLat = moon.lat * kDeg;
    // The haversine keeps its precision for the small angles that matter here.
    const double h = std::pow(std::sin((moonLat - axisLat) / 2.0), 2) +
                     std::cos(moonLat) * std::cos(axisLat) * std::pow(std::sin((moonLon - axisLon) / 2.0), 2);
    return {2.0 * std::asin(std::sqrt(h)), ln_get_lunar_earth_dist(jdTt), sunDistance};
}

double separationAt(double jdTt)
{
    return skyAt(jdTt).separation;
}

// Julian day (TT) of the mean full moon after lunation k (Meeus, ch. 49):
// within about fourteen hours of the true one.
double meanFullMoon(double k)
{
    const double t = k / 1236.85;
    return 2451550.09766 + 29.530588861 * k + 0.00015437 * t * t;
}

// The instant of least separation within [lo, hi], to a hundredth of a second.
double leastSeparation(double lo, double hi)
{
    return goldenSectionMinimum(separationAt, lo, hi, 0.01 / 86400.0);
}

enum class Kind { None, Penumbral, Partial, Total };

struct Found {
    double jdUt;
    Kind kind;
    double penumbralMagnitude;
    double umbralMagnitude;
};

// The shadow's size by Danjon's rule: the Earth's radius, flattened to its
// mean over the limb and grown by 1/85 for the atmosphere, casts the cones.
Found classify(double jdTt)
{
    const Sky sky = skyAt(jdTt);
    const double moonParallax = std::asin(kEarthRadius / sky.moonDistance);
    const double earth = 0.998340 * moonParallax * (1.0 + 1.0 / 85.0);
    const double sunParallax = 8.794143 * kArcsec / sky.sunDistance;
    const double sunRadius = 959.63 * kArcsec / sky.sunDistance;
    const double moonRadius = std::asin(kMoonRadius / sky.moonDistance);
    const double penumbra = earth + sunParallax + sunRadius;
    const double umbra = earth + sunParallax - sunRadius;
    const double penumbralMagnitude = (penumbra + moonRadius - sky.separation) / (2.0 * moonRadius);
    const double umbralMagnitude = (umbra + moonRadius - sky.separation) / (2.0 * moonRadius);
    Kind kind = Kind::None;
    if (umbralMagnitude >= 1.0)
        kind = Kind::Total;
    else if (umbralMagnitude > 0.0)
        kind = Kind::Partial;
    else if (penumbralMagnitude > 0.0)
        kind = Kind::Penumbral;
    const double jdUt = jdTt - deltaT(yearOf(jdTt)) / 86400.0;
    return {jdUt, kind, penumbralMagnitude, umbralMagnitude};
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Penumbral:
        return "Penumbral";
    case Kind::Partial:
        return "Partial";
    case Kind::Total:
        return "Total";
    case Kind::None:
        break;
    }
    return "None";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPOSITORY-ROOT\n", argv[0]);
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/pages/LunarEclipseTable.cpp";
    FILE *out = std::fopen(path.c_str(), "w");
    if (!out) {
        std::perror(path.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Written by tools/eclipses: do not edit; run the tool again instead.\n"
                 "//\n"
                 "// Every eclipse of the Moon from %d to %d at its greatest: the instant the Moon's\n"
                 "// centre passes nearest the axis of the Earth's shadow, in UTC seconds since 1970,\n"
                 "// rounded to the second. Positions from VSOP87 and ELP 2000-82B, TT - UT from the\n"
                 "// polynomials of Espenak and Meeus, the shadow's size by Danjon's rule.\n"
                 "\n"
                 "#include \"pages/LunarEclipses.h\"\n"
                 "\n"
                 "namespace {\n"
                 "constexpr LunarEclipse kEclipses[] = {\n",
                 kFirstYear, kEndYear - 1);

    const double firstJd = 2451544.5; // 2000-01-01 0h
    int counts[4] = {};
    for (double k = -0.5;; k += 1.0) {
        const double guess = meanFullMoon(k);
        if (yearOf(guess) >= kEndYear + 0.1)
            break;
        // The true full moon lies within a day of the mean one; find the hour
        // of least separation first, then close in on the instant.
        double best = guess;
        double bestSeparation = 10.0;
        for (int hour = -30; hour <= 30; ++hour) {
            const double t = guess + hour / 24.0;
            const double s = separationAt(t);
            if (s < bestSeparation) {
                bestSeparation = s;
                best = t;
            }
        }
        if (bestSeparation > 2.0 * kDeg)
            continue; // too far from the node for any shadow
        const Found found = classify(leastSeparation(best - 1.0 / 24.0, best + 1.0 / 24.0));
        if (found.kind == Kind::None || found.jdUt < firstJd || yearOf(found.jdUt) >= kEndYear)
            continue;
        const long long seconds = std::llround((found.jdUt - kUnixEpochJd) * 86400.0);
        const std::time_t unixTime = std::time_t(seconds);
        std::tm utc{};
        gmtime_r(&unixTime, &utc);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &utc);
        std::fprintf(out, "    {%lld, LunarEclipseKind::%s}, // %s, umbral magnitude %.3f\n", seconds,
                     kindName(found.kind), when, found.umbralMagnitude);
        ++counts[int(found.kind)];
    }
    std::fprintf(out,
                 "};\n"
                 "} // namespace\n"
                 "\n"
                 "std::span<const LunarEclipse> LunarEclipseTable()\n"
                 "{\n"
                 "    return kEclipses;\n"
                 "}\n");
    if (std::fclose(out) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    std::printf("%s: %d penumbral, %d partial, %d total\n", path.c_str(), counts[1], counts[2], counts[3]);
    return 0;
}
