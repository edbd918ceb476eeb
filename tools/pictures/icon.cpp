#include "icon.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using Vec3 = GlobeIcon::Vec3;
using Ring = GlobeIcon::Ring;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

// High enough that the Sahara and Europe face the viewer rather than the
// equatorial Atlantic, low enough that the globe still looks upright.
constexpr double kViewLatitude = 20.0;

constexpr int kSvgSize = 256;

// Where things sit, as fractions of the icon's width. The clock is large on
// purpose: at tray sizes it is what tells this icon apart from any other
// globe.
constexpr double kGlobeCentre = 0.43;
constexpr double kGlobeRadius = 0.41;
constexpr double kClockCentre = 0.735;
constexpr double kClockRadius = 0.245;

struct Palette {
    QColor oceanLight{0x6c, 0xbd, 0xf5};
    QColor ocean{0x2b, 0x82, 0xd6};
    QColor oceanDeep{0x15, 0x4a, 0x96};
    QColor land{0x58, 0xaa, 0x3e};
    QColor desert{0xd9, 0xbd, 0x7a};
    QColor coast{0x2c, 0x6a, 0x27};
    QColor graticule{255, 255, 255, 80};
    QColor outline{0x0d, 0x2b, 0x59};
    QColor face{0xff, 0xff, 0xff};
    QColor ink{0x14, 0x14, 0x14};
};
const Palette kPalette;

Vec3 unitVector(double lon, double lat)
{
    const double cl = std::cos(lat * kDegree);
    return {cl * std::cos(lon * kDegree), cl * std::sin(lon * kDegree), std::sin(lat * kDegree)};
}

double dot(const Vec3 &a, const Vec3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Adds the points of the straight lon/lat segment from a to b (a excluded),
// at most a degree apart so that long edges still follow the sphere.
void appendDense(std::vector<Vec3> &out, QPointF a, QPointF b)
{
    const double span = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    const int steps = std::max(1, int(std::ceil(span)));
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        out.push_back(unitVector(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t));
    }
}

Ring denseRing(int level, const QPolygonF &lonLat)
{
    Ring ring;
    ring.level = level;
    ring.points.reserve(size_t(lonLat.size()));
    ring.points.push_back(unitVector(lonLat.first().x(), lonLat.first().y()));
    for (qsizetype i = 1; i < lonLat.size(); ++i)
        appendDense(ring.points, lonLat[i - 1], lonLat[i]);
    if (lonLat.last() != lonLat.first())
        appendDense(ring.points, lonLat.last(), lonLat.first());
    else
        ring.points.pop_back();
    return ring;
}

QPolygonF lonLat(std::initializer_list<double> pairs)
{
    QPolygonF ring;
    for (auto it = pairs.begin(); it != pairs.end(); it += 2)
        ring.append(QPointF(it[0], it[1]));
    return ring;
}

// Dry lands shown in sand colour, as rough outlines (lon, lat pairs); only
// their inland edges matter, since they are laid on land alone.
const std::vector<Ring> &deserts()
{
    static const std::vector<Ring> outlines = {
        // Sahara, Arabia, Iran, Thar
        denseRing(1, lonLat({-19, 20,   -12, 16.5, -5, 15.5,  5, 15,     15, 14.5,  25, 14,   33, 15.5,
                             38.5, 18,  42, 15.5,  45, 16.5,  50, 16,    55, 17.5,  60, 21,   64, 24.5,
                             69, 23.5,  73, 26.5,  72, 30,    66, 31,    62, 34,    56, 35.5, 50, 34,
                             46, 34.5,  40, 36,    36.5, 33.5, 35, 31.5, 30, 31.7,  20, 31.5, 11, 32.5,
                             9, 34,     3, 33.2,   -2, 32,    -8, 30,    -10, 29,   -14, 27.5, -19, 27})),
        // Namib and Kalahari
        denseRing(1, lonLat({11, -17, 20, -19, 25, -21, 26, -25, 24, -29, 20, -31, 17, -32, 12, -28})),
        // inland Australia
        denseRing(1, lonLat({113, -20, 122, -18.5, 130, -19.5, 137, -20.5, 142, -23, 144, -28, 141, -32,
                             135, -31.5, 125, -32.5, 115, -29})),
        // Mojave, Sonora, Chihuahua
        denseRing(1, lonLat({-118, 34, -114, 37.5, -110, 38, -105, 33, -103, 28, -106, 24, -110, 26,
                             -113, 29, -116, 31})),
        // Taklamakan and Gobi
        denseRing(1, lonLat({75, 36, 80, 35.5, 90, 37, 100, 38, 108, 40, 112, 43, 110, 45.5, 100, 44,
                             92, 43, 85, 42.5, 78, 41, 74, 39})),
        // Atacama
        denseRing(1, lonLat({-71.5, -17, -69, -17.5, -68.5, -26, -70, -30, -71.5, -30})),
    };
    return outlines;
}

// Orthographic view of the globe on screen. Points on the far side are put
// on the rim in their own direction, so a coastline that runs round the
// back comes out as a stretch of rim, and its land is still filled right.
class View
{
public:
    View(double lon, double lat, QPointF centre, double radius)
        : m_centre(centre), m_radius(radius)
    {
        const double sl = std::sin(lon * kDegree), cl = std::cos(lon * kDegree);
        const double sp = std::sin(lat * kDegree), cp = std::cos(lat * kDegree);
        m_east = {-sl, cl, 0.0};
        m_north = {-sp * cl, -sp * sl, cp};
        m_towards = {cp * cl, cp * sl, sp};
    }

    double depth(const Vec3 &p) const { return dot(p, m_towards); }

    QPointF onScreen(const Vec3 &p) const
    {
        double x = dot(p, m_east), y = dot(p, m_north);
        if (depth(p) <= 0.0) {
            const double length = std::hypot(x, y);
            if (length > 0.0) {
                x /= length;
                y /= length;
            }
        }
        return {m_centre.x() + m_radius * x, m_centre.y() - m_radius * y};
    }

    // Where the segment from a to b passes the rim; a and b on either side.
    QPointF crossing(const Vec3 &a, const Vec3 &b) const
    {
        const double da = depth(a), db = depth(b);
        const double t = da / (da - db);
        const Vec3 m{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
        return onScreen(m);
    }

private:
    QPointF m_centre;
    double m_radius;
    Vec3 m_east{}, m_north{}, m_towards{};
};

// Empty when the ring is wholly out of sight: such a ring would otherwise
// become the whole rim and fill the globe.
QPolygonF projectRing(const View &view, const std::vector<Vec3> &points)
{
    QPolygonF out;
    bool seen = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 &a = points[i];
        const Vec3 &b = points[(i + 1) % points.size()];
        const bool aNear = view.depth(a) > 0.0;
        seen = seen || aNear;
        out.append(view.onScreen(a));
        if (aNear != (view.depth(b) > 0.0))
            out.append(view.crossing(a, b));
    }
    if (!seen)
        out.clear();
    return out;
}

// The visible stretches of an open line.
QList<QPolygonF> projectLine(const View &view, const std::vector<Vec3> &points)
{
    QList<QPolygonF> pieces;
    QPolygonF current;
    for (size_t i = 0; i < points.size(); ++i) {
        const bool near = view.depth(points[i]) > 0.0;
        if (i > 0 && near != (view.depth(points[i - 1]) > 0.0))
            current.append(view.crossing(points[i - 1], points[i]));
        if (near) {
            current.append(view.onScreen(points[i]));
        } else if (!current.isEmpty()) {
            if (current.size() > 1)
                pieces.append(current);
            current.clear();
        }
    }
    if (current.size() > 1)
        pieces.append(current);
    return pieces;
}

double area(const QPolygonF &ring)
{
    double twice = 0.0;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0.0 ? QPointF::dotProduct(p - a, ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + ab * t - p;
    return std::hypot(q.x(), q.y());
}

// Douglas–Peucker, keeping both ends.
QPolygonF simplify(const QPolygonF &line, double tolerance)
{
    if (line.size() < 3 || tolerance <= 0.0)
        return line;
    std::vector<bool> keep(size_t(line.size()), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<qsizetype, qsizetype>> todo{{0, line.size() - 1}};
    while (!todo.empty()) {
        const auto [first, last] = todo.back();
        todo.pop_back();
        double worst = -1.0;
        qsizetype at = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const double d = distanceToSegment(line[i], line[first], line[last]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (at >= 0 && worst > tolerance) {
            keep[size_t(at)] = true;
            todo.push_back({first, at});
            todo.push_back({at, last});
        }
    }
    QPolygonF out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (keep[size_t(i)])
            out.append(line[i]);
    }
    return out;
}

QPolygonF simplifyRing(const QPolygonF &ring, double tolerance)
{
    QPolygonF closed = ring;
    closed.append(ring.first());
    QPolygonF out = simplify(closed, tolerance);
    out.removeLast();
    return out;
}

// How much each size can carry. Below 32 pixels a graticule is just grey
// haze and islands are single stray pixels, so both go.
struct Style {
    double outline = 1.0;
    double rim = 1.0;
    double coast = 0.0;
    double graticule = 0.0;
    int ticks = 0;
    double tolerance = 0.3;
    double smallestArea = 1.0;
    bool snap = true;
    // At 16 pixels antialiased hands melt into one grey blot; whole pixels
    // from a centre pixel still read as two hands.
    bool pixelHands = false;
};

Style styleFor(int size)
{
    Style s;
    if (size <= 24) {
        s.rim = size <= 16 ? 1.0 : 1.4;
        s.pixelHands = size <= 16;
        s.tolerance = 0.4;
        s.smallestArea = 1.2;
    } else if (size <= 48) {
        s.outline = size <= 32 ? 1.0 : 1.3;
        s.rim = size <= 32 ? 1.6 : 2.2;
        s.graticule = size <= 32 ? 0.55 : 0.7;
        s.ticks = 4;
        s.tolerance = 0.3;
        s.smallestArea = 0.8;
    } else {
        s.outline = std::max(1.3, size * 0.0125);
        s.rim = size * 0.034;
        s.coast = size >= 128 ? size * 0.0025 : 0.0;
        s.graticule = std::max(0.7, size * 0.0038);
        s.ticks = 12;
        s.tolerance = size >= 256 ? 0.35 : 0.3;
        s.smallestArea = size >= 256 ? 4.0 : 1.0;
        s.snap = false;
    }
    return s;
}

struct Stroke {
    QLineF line;
    double width = 1.0;
};

// Everything the icon is made of, in pixels of a given size; drawn either
// by QPainter or written out as SVG, so both come out alike.
struct Scene {
    double size = 0.0;
    QPointF globeCentre;
    double globeRadius = 0.0;
    double outline = 1.0;
    QList<QPolygonF> land;    // filled even-odd: lakes cut out, their islands back in
    QList<QPolygonF> deserts; // sand colour where these overlap land
    double coast = 0.0;
    QList<QPolygonF> graticule;
    double graticuleWidth = 0.0;
    QPointF clockCentre;
    double clockRadius = 0.0;
    double rim = 1.0;
    std::vector<Stroke> marks; // ticks and hands, round-ended
    bool pixelMarks = false;
    double pin = 0.0;
};

// Small rasters put the outer edges of both circles on pixel boundaries,
// so their outlines come out as solid pixels instead of grey smears.
// An odd diameter gives the clock a centre pixel, so that its upright hand
// and ticks fill whole pixels; nine is the least that holds two hands.
void place(double size, double centre, double radius, bool snap, bool odd, QPointF *snappedCentre,
           double *snappedRadius)
{
    double c = centre * size, r = radius * size;
    if (snap) {
        double diameter = std::round(2.0 * r);
        if (odd)
            diameter = std::max(9.0, 2.0 * std::round(r - 0.5) + 1.0);
        const double farEdge = std::round(c + r);
        r = diameter / 2.0;
        c = farEdge - r;
    }
    *snappedCentre = QPointF(c, c);
    *snappedRadius = r;
}

Scene makeScene(const std::vector<Ring> &rings, int size, double centreLongitude, const Style &style)
{
    Scene scene;
    scene.size = size;
    place(size, kGlobeCentre, kGlobeRadius, style.snap, false, &scene.globeCentre, &scene.globeRadius);
    scene.outline = style.outline;
    scene.coast = style.coast;
    const View view(centreLongitude, kViewLatitude, scene.globeCentre, scene.globeRadius);

    for (const Ring &ring : rings) {
        QPolygonF shape = projectRing(view, ring.points);
        // Lakes only show when really large (the Caspian, Victoria).
        if (shape.size() < 3 || area(shape) < style.smallestArea * (ring.level > 1 ? 6.0 : 1.0))
            continue;
        shape = simplifyRing(shape, style.tolerance);
        if (shape.size() >= 3)
            scene.land.append(shape);
    }
    for (const Ring &box : deserts()) {
        const QPolygonF shape = projectRing(view, box.points);
        if (shape.size() >= 3)
            scene.deserts.append(simplifyRing(shape, style.tolerance));
    }

    if (style.graticule > 0.0) {
        scene.graticuleWidth = style.graticule;
        for (int lon = -180; lon < 180; lon += 30) {
            std::vector<Vec3> meridian;
            for (int lat = -90; lat <= 90; ++lat)
                meridian.push_back(unitVector(lon, lat));
            for (const QPolygonF &piece : projectLine(view, meridian))
                scene.graticule.append(simplify(piece, style.tolerance));
        }
        for (int lat = -60; lat <= 60; lat += 30) {
            std::vector<Vec3> parallel;
            for (int lon = -180; lon <= 180; ++lon)
                parallel.push_back(unitVector(lon, lat));
            for (const QPolygonF &piece : projectLine(view, parallel))
                scene.graticule.append(simplify(piece, style.tolerance));
        }
    }

    place(size, kClockCentre, kClockRadius, style.snap, true, &scene.clockCentre, &scene.clockRadius);
    scene.rim = style.rim;
    const double inner = scene.clockRadius - scene.rim;
    const auto at = [&](double degrees, double radius) {
        return scene.clockCentre
               + QPointF(std::sin(degrees * kDegree) * radius, -std::cos(degrees * kDegree) * radius);
    };
    if (style.ticks > 0) {
        const double width = std::max(1.0, scene.clockRadius * 0.07);
        for (int i = 0; i < style.ticks; ++i) {
            const double angle = 360.0 * i / style.ticks;
            const bool quarter = (i * 4) % style.ticks == 0;
            const double from = inner * (quarter ? 0.70 : 0.78);
            scene.marks.push_back({QLineF(at(angle, from), at(angle, inner * 0.88)), width});
        }
    }
    const double hourWidth = std::max(1.5, scene.clockRadius * 0.15);
    const double minuteWidth = std::max(1.0, scene.clockRadius * 0.1);
    // Four o'clock: the minute hand upright and the hour hand well apart
    // from it stay two distinct strokes even at 16 pixels, where the usual
    // ten past ten flattens into a smile.
    scene.marks.push_back({QLineF(scene.clockCentre, at(120.0, inner * 0.55)), hourWidth});
    scene.marks.push_back({QLineF(scene.clockCentre, at(0.0, inner * 0.82)), minuteWidth});
    if (style.pixelHands) {
        scene.pixelMarks = true;
        for (Stroke &hand : scene.marks) {
            const auto centreOf = [](QPointF q) {
                return QPointF(std::floor(q.x()) + 0.5, std::floor(q.y()) + 0.5);
            };
            hand.line = QLineF(centreOf(hand.line.p1()), centreOf(hand.line.p2()));
            hand.width = 1.0;
        }
    }
    scene.pin = size >= 48 ? hourWidth * 0.75 : 0.0;
    return scene;
}

QRadialGradient oceanGradient(const Scene &s)
{
    const QPointF light = s.globeCentre + QPointF(-0.38, -0.42) * s.globeRadius;
    QRadialGradient g(s.globeCentre, s.globeRadius, light);
    g.setColorAt(0.0, kPalette.oceanLight);
    g.setColorAt(0.55, kPalette.ocean);
    g.setColorAt(1.0, kPalette.oceanDeep);
    return g;
}

// A soft light from the upper left, so the disc reads as a ball.
QRadialGradient highlightGradient(const Scene &s)
{
    const QPointF light = s.globeCentre + QPointF(-0.36, -0.40) * s.globeRadius;
    QRadialGradient g(light, s.globeRadius * 0.95, light);
    g.setColorAt(0.0, QColor(255, 255, 255, 150));
    g.setColorAt(0.35, QColor(255, 255, 255, 50));
    g.setColorAt(1.0, QColor(255, 255, 255, 0));
    return g;
}

QRadialGradient limbGradient(const Scene &s)
{
    QRadialGradient g(s.globeCentre, s.globeRadius);
    g.setColorAt(0.0, QColor(0, 16, 48, 0));
    g.setColorAt(0.72, QColor(0, 16, 48, 0));
    g.setColorAt(1.0, QColor(0, 16, 48, 120));
    return g;
}

QPainterPath polygonsPath(const QList<QPolygonF> &polygons)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF &polygon : polygons)
        path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QImage render(const Scene &s)
{
    const int size = int(s.size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const double r = s.globeRadius;
    p.setBrush(oceanGradient(s));
    p.drawEllipse(s.globeCentre, r, r);

    // Sand is laid only where green already is: a layer of its own, so the
    // edge between them stays antialiased (clip paths are not).
    QImage land(image.size(), QImage::Format_ARGB32_Premultiplied);
    land.fill(Qt::transparent);
    {
        QPainter lp(&land);
        lp.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = polygonsPath(s.land);
        lp.setPen(Qt::NoPen);
        lp.setBrush(kPalette.land);
        lp.drawPath(shape);
        lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QPainterPath dry;
        for (const QPolygonF &box : s.deserts)
            dry.addPolygon(box);
        lp.setBrush(kPalette.desert);
        lp.drawPath(dry);
        if (s.coast > 0.0) {
            lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
            lp.setPen(QPen(kPalette.coast, s.coast));
            lp.setBrush(Qt::NoBrush);
            lp.drawPath(shape);
        }
    }
    p.drawImage(0, 0, land);

    if (s.graticuleWidth > 0.0) {
        p.setPen(QPen(kPalette.graticule, s.graticuleWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        for (const QPolygonF &line : s.graticule)
            p.drawPolyline(line);
        p.setPen(Qt::NoPen);
    }

    p.setBrush(highlightGradient(s));
    p.drawEllipse(s.globeCentre, r, r);
    p.setBrush(limbGradient(s));
    p.drawEllipse(s.globeCentre, r, r);

    p.setPen(QPen(kPalette.outline, s.outline));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(s.globeCentre, r - s.outline / 2, r - s.outline / 2);

    const double cr = s.clockRadius - s.rim / 2;
    p.setPen(QPen(kPalette.ink, s.rim));
    p.setBrush(kPalette.face);
    p.drawEllipse(s.clockCentre, cr, cr);
    p.setRenderHint(QPainter::Antialiasing, !s.pixelMarks);
    for (const Stroke &mark : s.marks) {
        p.setPen(QPen(kPalette.ink, mark.width, Qt::SolidLine, s.pixelMarks ? Qt::SquareCap : Qt::RoundCap));
        p.drawLine(mark.line);
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (s.pin > 0.0) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPalette.ink);
        p.drawEllipse(s.clockCentre, s.pin, s.pin);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString num(double v)
{
    QString text = QString::number(v, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// Path data at a tenth of a unit: finer than any screen shows the icon at.
QString pathData(const QList<QPolygonF> &polygons, bool closed)
{
    QString d;
    QTextStream out(&d);
    for (const QPolygonF &polygon : polygons) {
        QPoint last;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPoint q(int(std::lround(polygon[i].x() * 10)), int(std::lround(polygon[i].y() * 10)));
            if (i > 0 && q == last)
                continue;
            // Relative steps after the first point keep the numbers short.
            if (i == 0)
                out << 'M' << num(q.x() / 10.0) << ',' << num(q.y() / 10.0);
            else
                out << (i == 1 ? "l" : " ") << num((q.x() - last.x()) / 10.0) << ',' << num((q.y() - last.y()) / 10.0);
            last = q;
        }
        if (closed)
            out << 'z';
    }
    return d;
}

QString gradientXml(const QString &id, const QRadialGradient &g)
{
    QString xml;
    QTextStream out(&xml);
    out << "<radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\"" << num(g.center().x())
        << "\" cy=\"" << num(g.center().y()) << "\" r=\"" << num(g.radius()) << "\" fx=\""
        << num(g.focalPoint().x()) << "\" fy=\"" << num(g.focalPoint().y()) << "\">";
    for (const auto &[at, colour] : g.stops()) {
        out << "<stop offset=\"" << num(at) << "\" stop-color=\"" << colour.name(QColor::HexRgb) << '"';
        if (colour.alpha() < 255)
            out << " stop-opacity=\"" << num(colour.alphaF()) << '"';
        out << "/>";
    }
    out << "</radialGradient>\n";
    return xml;
}

QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

GlobeIcon::GlobeIcon(const QList<Shoreline> &shores)
{
    m_rings.reserve(size_t(shores.size()));
    for (const Shoreline &s : shores) {
        if (s.lonLat.size() >= 3)
            m_rings.push_back(denseRing(s.level, s.lonLat));
    }
}

QImage GlobeIcon::raster(int size, double centreLongitude) const
{
    return render(makeScene(m_rings, size, centreLongitude, styleFor(size)));
}

QByteArray GlobeIcon::svg() const
{
    // Drawn at 256 units but may be shown larger, so the coastlines are
    // kept finer than the 256-pixel raster's.
    Style style = styleFor(kSvgSize);
    style.tolerance = 0.12;
    style.smallestArea = 1.0;
    const Scene s = makeScene(m_rings, kSvgSize, kIconLongitude, style);
    const QString disc = QStringLiteral("cx=\"%1\" cy=\"%2\" r=\"%3\"")
                             .arg(num(s.globeCentre.x()), num(s.globeCentre.y()), num(s.globeRadius));
    QString xml;
    QTextStream out(&xml);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- Meridane. Coastlines: GSHHG 2.3.7, low resolution (LGPL 3). -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << kSvgSize << "\" height=\"" << kSvgSize << "\" viewBox=\"0 0 " << kSvgSize << ' ' << kSvgSize << "\">\n"
        << "<defs>\n"
        << gradientXml(QStringLiteral("ocean"), oceanGradient(s))
        << gradientXml(QStringLiteral("light"), highlightGradient(s))
        << gradientXml(QStringLiteral("limb"), limbGradient(s))
        << "<path id=\"land\" fill-rule=\"evenodd\" d=\"" << pathData(s.land, true) << "\"/>\n"
        << "<clipPath id=\"dry\"><path d=\"" << pathData(s.deserts, true) << "\"/></clipPath>\n"
        << "</defs>\n"
        << "<circle " << disc << " fill=\"url(#ocean)\"/>\n"
        << "<use xlink:href=\"#land\" fill=\"" << hex(kPalette.land) << "\"/>\n"
        << "<g clip-path=\"url(#dry)\"><use xlink:href=\"#land\" fill=\"" << hex(kPalette.desert) << "\"/></g>\n";
    if (s.coast > 0.0)
        out << "<use xlink:href=\"#land\" fill=\"none\" stroke=\"" << hex(kPalette.coast) << "\" stroke-width=\""
            << num(s.coast) << "\" stroke-linejoin=\"round\"/>\n";
    if (s.graticuleWidth > 0.0)
        out << "<path fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"" << num(kPalette.graticule.alphaF())
            << "\" stroke-width=\"" << num(s.graticuleWidth) << "\" stroke-linecap=\"round\" d=\""
            << pathData(s.graticule, false) << "\"/>\n";
    out << "<circle " << disc << " fill=\"url(#light)\"/>\n"
        << "<circle " << disc << " fill=\"url(#limb)\"/>\n"
        << QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"%5\"/>\n")
               .arg(num(s.globeCentre.x()), num(s.globeCentre.y()), num(s.globeRadius - s.outline / 2),
                    hex(kPalette.outline), num(s.outline))
        << QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
               .arg(num(s.clockCentre.x()), num(s.clockCentre.y()), num(s.clockRadius - s.rim / 2),
                    hex(kPalette.face), hex(kPalette.ink), num(s.rim))
        << "<g stroke=\"" << hex(kPalette.ink) << "\" stroke-linecap=\"round\">\n";
    for (const Stroke &mark : s.marks)
        out << QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"%5\"/>\n")
                   .arg(num(mark.line.x1()), num(mark.line.y1()), num(mark.line.x2()), num(mark.line.y2()),
                        num(mark.width));
    out << "</g>\n";
    if (s.pin > 0.0)
        out << QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(num(s.clockCentre.x()), num(s.clockCentre.y()), num(s.pin), hex(kPalette.ink));
    out << "</svg>\n";
    return xml.toUtf8();
}
