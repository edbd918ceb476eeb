#include "bodies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A generator of our own, so that the same craters come out on every
// system and every library version.
class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }
    double next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return double((z ^ (z >> 31)) >> 11) / double(1ULL << 53);
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t m_state;
};

// Smooth noise on a lattice, for texture below the size of any crater.
class ValueNoise
{
public:
    ValueNoise(int cells, std::uint64_t seed)
        : m_cells(cells)
        , m_values(size_t(cells) * size_t(cells))
    {
        Random r(seed);
        for (float &v : m_values)
            v = float(r.next());
    }
    double at(double u, double v) const // u, v in 0..1
    {
        const double fx = u * (m_cells - 1), fy = v * (m_cells - 1);
        const int x = std::clamp(int(fx), 0, m_cells - 2), y = std::clamp(int(fy), 0, m_cells - 2);
        auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        const double a = smooth(fx - x), b = smooth(fy - y);
        auto val = [this](int i, int j) { return double(m_values[size_t(j) * size_t(m_cells) + size_t(i)]); };
        return (val(x, y) * (1 - a) + val(x + 1, y) * a) * (1 - b) + (val(x, y + 1) * (1 - a) + val(x + 1, y + 1) * a) * b;
    }

private:
    int m_cells;
    std::vector<float> m_values;
};

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The great dark plains, where they lie on the near side with north up
// (x right, y up, in lunar radii), as soft ellipses.
struct Mare {
    double x, y, rx, ry, angle, depth;
};
constexpr Mare kMaria[] = {
    {-0.30, 0.50, 0.30, 0.24, 0.2, 0.42},   // Imbrium
    {-0.62, 0.10, 0.22, 0.48, 0.1, 0.36},   // Procellarum
    {-0.72, 0.42, 0.14, 0.18, 0.0, 0.28},   // Procellarum, north
    {0.22, 0.46, 0.17, 0.16, 0.0, 0.42},    // Serenitatis
    {0.40, 0.14, 0.22, 0.15, -0.3, 0.44},   // Tranquillitatis
    {0.73, 0.29, 0.10, 0.13, 0.0, 0.48},    // Crisium
    {0.66, -0.08, 0.11, 0.19, 0.2, 0.36},   // Fecunditatis
    {0.45, -0.26, 0.10, 0.09, 0.0, 0.34},   // Nectaris
    {-0.20, -0.33, 0.17, 0.12, 0.0, 0.30},  // Nubium
    {-0.52, -0.40, 0.10, 0.09, 0.0, 0.34},  // Humorum
    {-0.05, 0.80, 0.42, 0.06, 0.05, 0.30},  // Frigoris
    {0.06, 0.23, 0.09, 0.06, 0.0, 0.30},    // Vaporum
    {-0.02, 0.02, 0.10, 0.08, 0.0, 0.18},   // Sinus Medii
    {-0.40, 0.05, 0.16, 0.14, 0.0, 0.26},   // Insularum
    {-0.92, -0.08, 0.04, 0.06, 0.0, 0.45},  // Grimaldi
};

struct Crater {
    double x, y, r, depth, brightRim, rays;
};

} // namespace

MoonPainter::MoonPainter()
    : m_albedoMap(size_t(kMapSize) * kMapSize)
    , m_heightMap(size_t(kMapSize) * kMapSize)
{
    std::vector<Crater> craters{
        {-0.14, -0.68, 0.045, 0.7, 0.5, 1.0},  // Tycho
        {-0.33, 0.17, 0.050, 0.7, 0.35, 0.5},  // Copernicus
        {-0.60, 0.13, 0.025, 0.5, 0.35, 0.35}, // Kepler
        {-0.76, 0.40, 0.020, 0.4, 0.6, 0.25},  // Aristarchus
        {-0.10, 0.77, 0.050, 0.3, 0.0, 0.0},   // Plato
        {0.10, -0.45, 0.070, 0.6, 0.1, 0.0},
        {0.05, -0.20, 0.060, 0.5, 0.05, 0.0},
        {-0.05, -0.85, 0.080, 0.6, 0.05, 0.0}, // Clavius
        {0.30, -0.62, 0.060, 0.6, 0.1, 0.0},
        {0.55, 0.65, 0.055, 0.5, 0.05, 0.0},
    };
    Random r(1969);
    for (int i = 0; i < 140; ++i) {
        const double rad = std::sqrt(r.next());
        const double a = r.between(0, 2 * kPi);
        // Many small pits, few large ones; the southern uplands are the most battered.
        const double size = 0.010 + 0.038 * std::pow(r.next(), 3.0);
        double y = rad * std::sin(a);
        if (y > 0.2 && r.next() < 0.4)
            y = -y;
        craters.push_back({rad * std::cos(a), y, size, r.between(0.25, 0.6), r.between(0.0, 0.15), 0.0});
    }

    const ValueNoise coarse(24, 7), fine(90, 11);
    for (int j = 0; j < kMapSize; ++j) {
        for (int i = 0; i < kMapSize; ++i) {
            const double x = (i + 0.5) / kMapSize * 2 - 1;
            const double y = 1 - (j + 0.5) / kMapSize * 2;
            const double u = (x + 1) / 2, v = (1 - y) / 2;
            double albedo = 0.86 + 0.10 * (coarse.at(u, v) - 0.5) + 0.06 * (fine.at(u, v) - 0.5);
            for (const Mare &m : kMaria) {
                const double c = std::cos(m.angle), s = std::sin(m.angle);
                const double dx = x - m.x, dy = y - m.y;
                const double ex = (dx * c + dy * s) / m.rx, ey = (-dx * s + dy * c) / m.ry;
                // A wobbly edge: real shorelines of maria are anything but ellipses.
                const double edge = 1.0 + 0.45 * (coarse.at(u, v) - 0.5) + 0.3 * (fine.at(v, u) - 0.5);
                const double inside = 1 - smoothstep(0.6 * edge, 1.15 * edge, std::sqrt(ex * ex + ey * ey));
                albedo -= 1.1 * m.depth * inside * (0.8 + 0.4 * fine.at(u, v));
            }
            double height = 0;
            for (const Crater &cr : craters) {
                const double dx = x - cr.x, dy = y - cr.y;
                const double d = std::sqrt(dx * dx + dy * dy) / cr.r;
                if (cr.rays > 0 && d < 14) {
                    // Bright streaks thrown out from young craters.
                    const double ang = std::atan2(dy, dx);
                    const double streak = std::pow(std::max(0.0, std::sin(ang * 7 + cr.x * 9) * std::sin(ang * 11 + cr.y * 5)), 3.0);
                    albedo += cr.rays * 0.22 * streak * std::exp(-d / 5.0) * smoothstep(1.0, 1.6, d);
                }
                if (d > 2.2)
                    continue;
                const double bowl = d < 1 ? (d * d - 1) * cr.depth : 0.0;
                const double rim = 0.25 * std::exp(-std::pow((d - 1.0) / 0.25, 2.0));
                height += (bowl + rim) * cr.r;
                albedo += cr.brightRim * std::exp(-std::pow((d - 0.95) / 0.3, 2.0)) * 0.6;
                if (d < 0.9)
                    albedo -= 0.05 * cr.depth;
            }
            const size_t k = size_t(j) * kMapSize + size_t(i);
            m_albedoMap[k] = float(std::clamp(albedo, 0.15, 1.3));
            m_heightMap[k] = float(height);
        }
    }
}

float MoonPainter::albedoAt(double x, double y) const
{
    const int i = std::clamp(int((x + 1) / 2 * kMapSize), 0, kMapSize - 1);
    const int j = std::clamp(int((1 - y) / 2 * kMapSize), 0, kMapSize - 1);
    return m_albedoMap[size_t(j) * kMapSize + size_t(i)];
}

float MoonPainter::heightAt(double x, double y) const
{
    const int i = std::clamp(int((x + 1) / 2 * kMapSize), 0, kMapSize - 1);
    const int j = std::clamp(int((1 - y) / 2 * kMapSize), 0, kMapSize - 1);
    return m_heightMap[size_t(j) * kMapSize + size_t(i)];
}

QImage MoonPainter::draw(double phaseDeg, int size) const
{
    const double phase = phaseDeg * kPi / 180.0;
    // Direction of the Sun seen from the Moon: behind it at new moon,
    // behind the viewer at full, to the right while waxing.
    const double lx = std::sin(phase), lz = -std::cos(phase);
    const double radius = size * 0.46;
    const double centre = size / 2.0;
    const double sky[3] = {9, 11, 22};
    const double tint[3] = {238, 234, 224};
    constexpr int kSub = 4;
    const double texel = 2.0 / kMapSize;

    QImage image(size, size, QImage::Format_RGB32);
    for (int py = 0; py < size; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < size; ++px) {
            double rgb[3] = {0, 0, 0};
            for (int s = 0; s < kSub * kSub; ++s) {
                const double x = (px + (s % kSub + 0.5) / kSub - centre) / radius;
                const double y = (centre - (py + (s / kSub + 0.5) / kSub)) / radius;
                const double rr = x * x + y * y;
                if (rr >= 1.0) {
                    for (int c = 0; c < 3; ++c)
                        rgb[c] += sky[c];
                    continue;
                }
                const double z = std::sqrt(1 - rr);
                // Relief tilts the surface a little, which is what makes
                // craters stand out along the terminator.
                const double hx = (heightAt(x + texel, y) - heightAt(x - texel, y)) / (2 * texel);
                const double hy = (heightAt(x, y + texel) - heightAt(x, y - texel)) / (2 * texel);
                const double nx = x - hx * z, ny = y - hy * z, nz = z;
                const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
                const double mu0Smooth = x * lx + z * lz; // the sphere alone sets the terminator
                const double mu0 = (nx * lx + nz * lz) / nl;
                double light = 0.0;
                if (mu0Smooth > 0.0) {
                    // Lommel-Seeliger: the full Moon looks flat, not like a ball.
                    // Tilting the surface changes the view angle as much
                    // as the light angle, so at full moon relief vanishes.
                    const double m0 = std::max(0.0, mu0);
                    const double mu = std::max(0.05, nz / nl);
                    // The power keeps the light from fading out long before
                    // the terminator, as it looks to the eye.
                    light = std::pow(std::min(1.35, 2.0 * m0 / (m0 + mu)), 0.7);
                    light *= smoothstep(0.0, 0.04, mu0Smooth);
                }
                const double albedo = albedoAt(x, y);
                const double earthshine = 0.085;
                const double value = albedo * (light + earthshine);
                for (int c = 0; c < 3; ++c)
                    rgb[c] += std::min(255.0, tint[c] * value * 0.9 + sky[c] * 0.5);
            }
            const double n = kSub * kSub;
            line[px] = qRgb(int(rgb[0] / n + 0.5), int(rgb[1] / n + 0.5), int(rgb[2] / n + 0.5));
        }
    }
    return image;
}

QImage drawSun(int size)
{
    struct Spot {
        double lat, lon, umbra, penumbra;
    };
    // Groups in the two activity belts either side of the equator; angles
    // in degrees of the solar sphere, longitudes from the disc centre.
    const Spot spots[] = {
        {18, -28, 2.2, 5.0}, {17, -21, 1.2, 2.8}, {19.5, -17, 0.8, 1.8},
        {-14, 20, 2.6, 5.8}, {-13, 27, 1.0, 2.4}, {-15.5, 30, 0.7, 1.6},
        {9, 48, 1.1, 2.6},   {-22, -52, 1.3, 3.0}, {24, 8, 0.6, 1.4},
    };
    constexpr double kDeg = kPi / 180.0;
    auto direction = [kDeg](double latDeg, double lonDeg) {
        const double la = latDeg * kDeg, lo = lonDeg * kDeg;
        return std::array<double, 3>{std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo)};
    };

    const double radius = size * 0.33;
    const double centre = size / 2.0;
    const ValueNoise granules(70, 3), streamers(40, 5);
    const double sky[3] = {10, 6, 18};
    constexpr int kSub = 3;

    QImage image(size, size, QImage::Format_RGB32);
    for (int py = 0; py < size; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < size; ++px) {
            double rgb[3] = {0, 0, 0};
            for (int s = 0; s < kSub * kSub; ++s) {
                const double x = (px + (s % kSub + 0.5) / kSub - centre) / radius;
                const double y = (centre - (py + (s / kSub + 0.5) / kSub)) / radius;
                const double r = std::sqrt(x * x + y * y);
                double c[3];
                if (r < 1.0) {
                    const double mu = std::sqrt(1 - r * r);
                    // Limb darkening, stronger in blue than in red, which
                    // is why the edge looks orange.
                    const double dark = 1 - mu;
                    const double red = 1 - 0.45 * dark - 0.15 * dark * dark;
                    const double green = 1 - 0.62 * dark - 0.18 * dark * dark;
                    const double blue = 1 - 0.85 * dark - 0.10 * dark * dark;
                    const double grain = 1 + 0.05 * (granules.at((x + 1) / 2, (1 - y) / 2) - 0.5);
                    double spotLight = 1.0;
                    for (const Spot &sp : spots) {
                        const auto d = direction(sp.lat, sp.lon);
                        const double ang = std::acos(std::clamp(x * d[0] + y * d[1] + mu * d[2], -1.0, 1.0)) / kDeg;
                        const double pen = smoothstep(sp.penumbra, sp.penumbra * 0.8, ang);
                        const double umb = smoothstep(sp.umbra, sp.umbra * 0.7, ang);
                        spotLight = std::min(spotLight, 1 - 0.35 * pen - 0.5 * umb);
                    }
                    const double v = grain * spotLight;
                    c[0] = 255 * red * v;
                    c[1] = 232 * green * v;
                    c[2] = 150 * blue * v;
                } else {
                    // Inner glow falls off fast, the outer corona slowly,
                    // with faint streamers.
                    const double h = r - 1.0;
                    const double ang = std::atan2(y, x);
                    const double streak = 0.75 + 0.5 * streamers.at(0.5 + 0.45 * std::cos(ang), 0.5 + 0.45 * std::sin(ang));
                    const double glow = 0.9 * std::exp(-h / 0.045) + 0.45 * streak * std::exp(-h / 0.28);
                    const double g = std::min(1.0, glow);
                    const double warm[3] = {255, 176, 70};
                    for (int k = 0; k < 3; ++k)
                        c[k] = sky[k] + (warm[k] - sky[k]) * g;
                }
                for (int k = 0; k < 3; ++k)
                    rgb[k] += std::clamp(c[k], 0.0, 255.0);
            }
            const double n = kSub * kSub;
            line[px] = qRgb(int(rgb[0] / n + 0.5), int(rgb[1] / n + 0.5), int(rgb[2] / n + 0.5));
        }
    }
    return image;
}
