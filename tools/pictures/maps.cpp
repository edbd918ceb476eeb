/*
 * Draws the two eclipse maps as plate carrée world pictures. A base map of shore rings, a
 * graticule, a frame and a caption are painted in the map's own units. The eclipse itself comes
 * from a Field: a function of latitude and longitude sampled at pixel corners on worker threads,
 * then turned into per-pixel coverage by supersampling and into a zero line by marching squares.
 * Both map functions first paint the base at `scale`, then reset to image pixels for the Field's
 * coverage and outline, then scale back for the frame and caption so these end up on top. The
 * finished picture is reduced to an indexed palette.
 */
#include "maps.h"

#include "eclipse.h"
#include "quantize.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Every colour the maps are painted in. The total map's fixed palette is built from these and from
// blends of them; a colour painted there without a palette entry is mapped to the nearest one.
struct Colours {
    QColor ocean{0xa7, 0xc8, 0xe3};
    QColor land{0xec, 0xe3, 0xc4};
    QColor coast{0x6f, 0x86, 0x9c};
    QColor graticule{0x7f, 0xa2, 0xc2};
    QColor frame{0x3c, 0x50, 0x64};
    QColor captionBack{0xfb, 0xf8, 0xee};
    QColor captionText{0x22, 0x2a, 0x33};
};
const Colours kColours;

// Plate carrée: longitude -180..180 runs across the width and latitude 90..-90 down the height, so
// on a 624×440 map the point 0°, 0° lands at (312, 220).
QPointF project(QSizeF size, double lon, double lat)
{
    return {(lon + 180.0) / 360.0 * size.width(), (90.0 - lat) / 180.0 * size.height()};
}

// Islets and shoals smaller than this many square pixels only add noise.
constexpr double kSmallestArea = 0.6;

double areaInPixels(const QPolygonF &ring, QSizeF size)
{
    double twice = 0.0;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2.0 * (size.width() / 360.0) * (size.height() / 180.0);
}

// Shore levels run from 1 to 4 over a canvas first filled with ocean. Coordinates are map units,
// so the caller's painter scale sets the size in pixels.
void drawBaseMap(QPainter &p, QSize size, const QList<Shoreline> &shores)
{
    const QSizeF sz(size);
    p.fillRect(QRectF(QPointF(0, 0), sz), kColours.ocean);

    // Each level sits inside the one before it, so painting them in order
    // with land and water alternating gives lakes and their islands.
    for (int level = 1; level <= 4; ++level) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (const Shoreline &s : shores) {
            // Inner levels need eight times the area, 4.8 square pixels, to be kept. This test
            // also skips empty rings, which could not be closed below.
            if (s.level != level || areaInPixels(s.lonLat, sz) < kSmallestArea * (level > 1 ? 8 : 1))
                continue;
            QPolygonF ring;
            ring.reserve(s.lonLat.size());
            for (QPointF ll : s.lonLat)
                ring.append(project(sz, ll.x(), ll.y()));
            // Closing the ring makes the stroke draw its last edge too, not only the fill.
            ring.append(ring.first());
            // The ring's longitudes may run past the date line; its copies a
            // turn away fill in what falls off the edge.
            for (int turn = -1; turn <= 1; ++turn)
                path.addPolygon(ring.translated(turn * sz.width(), 0));
        }
        // Pen widths are in map units, 0.5 for lake shores and 0.6 for coasts, and grow with the
        // caller's scale.
        const bool water = level % 2 == 0;
        p.setPen(QPen(kColours.coast, water ? 0.5 : 0.6));
        p.setBrush(water ? kColours.ocean : kColours.land);
        p.drawPath(path);
    }
}

void drawGraticule(QPainter &p, QSize size)
{
    // Whole pixels keep the thin lines sharp instead of two grey rows.
    p.setPen(QPen(kColours.graticule, 1.0));
    const QSizeF sz(size);
    // Meridians go every 30° from -150 to 150 and parallels from -60 to 60; the ±180 and ±90 lines
    // are the image's edges, where the frame goes. Flooring and adding 0.5 centres the 1-unit pen
    // on a pixel column, and at scale 2 the 2-pixel line still covers two whole pixels.
    for (int lon = -150; lon <= 150; lon += 30) {
        const double x = std::floor(project(sz, lon, 0).x()) + 0.5;
        p.drawLine(QPointF(x, 0), QPointF(x, sz.height()));
    }
    for (int lat = -60; lat <= 60; lat += 30) {
        const double y = std::floor(project(sz, 0, lat).y()) + 0.5;
        p.drawLine(QPointF(0, y), QPointF(sz.width(), y));
    }
}

void drawFrame(QPainter &p, QSize size)
{
    p.setPen(QPen(kColours.frame, 1.0));
    p.setBrush(Qt::NoBrush);
    // Inset by half a unit so the 1-unit pen falls wholly inside the image instead of half off its
    // edge.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
}

void drawCaption(QPainter &p, QSize size, const EclipseMapText &text)
{
    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setPixelSize(11);
    titleFont.setBold(true);
    QFont sourceFont(QStringLiteral("DejaVu Sans"));
    sourceFont.setPixelSize(9);
    const QFontMetricsF tm(titleFont), sm(sourceFont);
    const double pad = 5.0;
    // The box fits the wider of the two lines plus padding on each side. It is placed 8 units from
    // the left and bottom edges.
    const double width = std::max(tm.horizontalAdvance(text.title), sm.horizontalAdvance(text.source)) + 2 * pad;
    const double height = tm.height() + sm.height() + 2 * pad;
    // Bottom left is open sea (south Pacific) on a map centred on Greenwich.
    const QRectF box(8.0, size.height() - height - 8.0, width, height);
    p.setPen(QPen(kColours.frame, 1.0));
    p.setBrush(kColours.captionBack);
    // Shrinking by half a unit puts the 1-unit border on whole pixels inside the box.
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(kColours.captionText);
    p.setFont(titleFont);
    p.drawText(QPointF(box.left() + pad, box.top() + pad + tm.ascent()), text.title);
    p.setFont(sourceFont);
    // The source line's baseline sits one full title height below the title's top plus padding, so
    // the two lines do not overlap.
    p.drawText(QPointF(box.left() + pad, box.top() + pad + tm.height() + sm.ascent()), text.source);
}

// A value sampled at the corners of every pixel; the eclipse is drawn where
// it is above zero.
class Field
{
public:
    // The grid has one more sample than cells in each direction, with `subdivision` cells per
    // image pixel: a 624×440 image at subdivision 3 gives 1873×1321 samples. Every sample starts
    // at -1, so any sample left unfilled counts as outside.
    Field(QSize size, int subdivision)
        : m_w(size.width() * subdivision + 1)
        , m_h(size.height() * subdivision + 1)
        , m_sub(subdivision)
        , m_size(size)
        , m_values(size_t(m_w) * size_t(m_h), -1.0)
    {
    }

    int width() const { return m_w; }
    int height() const { return m_h; }
    double at(int i, int j) const { return m_values[size_t(j) * size_t(m_w) + size_t(i)]; }

    // Sample 0 lies at longitude -180 and the last at 180, and latitude runs from 90 at row 0 down
    // to -90. This matches project(), so sample i, j lies at the pixel corner that pixel() gives
    // by dividing by the subdivision.
    double lon(int i) const { return -180.0 + 360.0 * i / (m_w - 1.0); }
    double lat(int j) const { return 90.0 - 180.0 * j / (m_h - 1.0); }
    QPointF pixel(double i, double j) const { return {i / m_sub, j / m_sub}; }

    // Fills the samples for which `wanted` is true, spread over the cores.
    void fill(const std::function<double(double lat, double lon)> &f,
              const std::function<bool(int i, int j)> &wanted = {})
    {
        // Rows are dealt out in turn, row j to worker j modulo the count, so workers write
        // disjoint elements and need no lock. `f` and `wanted` are called from all of them at
        // once. An empty `wanted` fills every sample. All workers are joined before return.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> workers;
        for (unsigned c = 0; c < cores; ++c) {
            workers.emplace_back([&, c] {
                for (int j = int(c); j < m_h; j += int(cores)) {
                    for (int i = 0; i < m_w; ++i) {
                        if (!wanted || wanted(i, j))
                            m_values[size_t(j) * size_t(m_w) + size_t(i)] = f(lat(j), lon(i));
                    }
                }
            });
        }
        for (std::thread &t : workers)
            t.join();
    }

    // How much of each image pixel lies where the field is positive.
    QImage coverage() const
    {
        QImage alpha(m_size, QImage::Format_Grayscale8);
        // Each pixel is tested at n×n evenly spread points: 16 at subdivision 1 and 144 at
        // subdivision 3. Each point is read from the samples by bilinear interpolation.
        const int n = 4 * m_sub;
        for (int y = 0; y < m_size.height(); ++y) {
            uchar *line = alpha.scanLine(y);
            for (int x = 0; x < m_size.width(); ++x) {
                int inside = 0;
                for (int sy = 0; sy < n; ++sy) {
                    for (int sx = 0; sx < n; ++sx) {
                        // Pixel coordinates times the subdivision give fractional sample indices.
                        const double fi = (x + (sx + 0.5) / n) * m_sub;
                        const double fj = (y + (sy + 0.5) / n) * m_sub;
                        if (interpolate(fi, fj) > 0.0)
                            ++inside;
                    }
                }
                // This is the rounded share of inside points: with 16 points and 8 inside, (2040 +
                // 8) / 16 gives 128.
                line[x] = uchar((inside * 255 + n * n / 2) / (n * n));
            }
        }
        return alpha;
    }

    // The zero line, as short pieces (marching squares).
    QList<QLineF> outline() const
    {
        QList<QLineF> lines;
        for (int j = 0; j + 1 < m_h; ++j) {
            for (int i = 0; i + 1 < m_w; ++i) {
                // Corners and their values go round the cell in order, so edge e joins corner e to
                // corner e + 1.
                const double v[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                const QPointF c[4] = {{double(i), double(j)}, {i + 1.0, double(j)}, {i + 1.0, j + 1.0},
                                      {double(i), j + 1.0}};
                QList<QPointF> crossings;
                for (int e = 0; e < 4; ++e) {
                    const double a = v[e], b = v[(e + 1) % 4];
                    // An edge crosses zero where its ends differ in sign, and t = a / (a − b)
                    // places the crossing linearly: a = 0.2, b = −0.6 puts it a quarter of the way
                    // along.
                    if ((a > 0.0) != (b > 0.0)) {
                        const double t = a / (a - b);
                        const QPointF q = c[e] + (c[(e + 1) % 4] - c[e]) * t;
                        crossings.append(pixel(q.x(), q.y()));
                    }
                }
                // Crossings are joined in pairs in the order found: two make one segment, and
                // four, where opposite corners share a sign, make two.
                for (qsizetype k = 0; k + 1 < crossings.size(); k += 2)
                    lines.append(QLineF(crossings[k], crossings[k + 1]));
            }
        }
        return lines;
    }

private:
    double interpolate(double fi, double fj) const
    {
        // Clamping to the second-last sample keeps i + 1 and j + 1 on the grid when an index
        // reaches the far edge.
        const int i = std::min(int(fi), m_w - 2), j = std::min(int(fj), m_h - 2);
        const double u = fi - i, v = fj - j;
        return (at(i, j) * (1 - u) + at(i + 1, j) * u) * (1 - v)
            + (at(i, j + 1) * (1 - u) + at(i + 1, j + 1) * u) * v;
    }

    int m_w, m_h, m_sub;
    QSize m_size;
    std::vector<double> m_values;
};

void paintCoverage(QPainter &p, const QImage &coverage, const QColor &colour)
{
    QImage layer(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar *a = coverage.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x) {
            // Coverage scales the colour's own alpha: coverage 128 with alpha 85 gives 42. The
            // colour is premultiplied to match the layer's format.
            const int alpha = a[x] * colour.alpha() / 255;
            out[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    p.drawImage(0, 0, layer);
}

QImage newCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // White only lies under the map, since drawBaseMap first covers the whole map with ocean.
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage drawTotalEclipseMap(const QList<Shoreline> &shores, const SolarEclipse &eclipse, QSize size,
                           const EclipseMapText &text, int scale)
{
    // The eclipse is sampled on the image's own pixels; lines and letters are drawn at the
    // map's size and scaled, so a larger image has the same picture, only sharper.
    const QSize pixels = size * scale;
    // The path is only two or three pixels wide here, so its edges are
    // found on a finer grid, and only near where a coarse look says it is.
    constexpr int kFine = 3;
    constexpr int kCoarse = 4;
    // The coarse field has one sample per four image pixels and covers the whole globe. The fine
    // field has three samples per pixel but fills only those whose coarse cell looks near
    // totality; the rest stay at -1 and count as outside.
    Field coarse(pixels / kCoarse, 1);
    coarse.fill([&](double lat, double lon) { return eclipse.totalMargin(lat, lon); });
    Field fine(pixels, kFine);
    const double near = -0.0012; // radians of the Sun-Moon distance: a few hundred kilometres
    fine.fill([&](double lat, double lon) { return eclipse.totalMargin(lat, lon); },
              [&](int i, int j) {
                  // A fine index divided by three times four gives its coarse cell: fine sample 25
                  // lies at pixel 8.3, in the coarse cell between samples 2 and 3. The min keeps
                  // ci + 1 and cj + 1 on the coarse grid. Coarse is complete here because its fill
                  // joined its workers.
                  const int ci = std::min(coarse.width() - 2, i / (kFine * kCoarse));
                  const int cj = std::min(coarse.height() - 2, j / (kFine * kCoarse));
                  return std::max({coarse.at(ci, cj), coarse.at(ci + 1, cj), coarse.at(ci, cj + 1),
                                   coarse.at(ci + 1, cj + 1)})
                      > near;
              });

    QImage image = newCanvas(pixels);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        drawBaseMap(p, size, shores);
        drawGraticule(p, size);
        // The Field works in image pixels, so the band is drawn without the scale. The frame and
        // caption come after it, at map scale, so they stay above it.
        p.resetTransform();
        // A pale rim keeps the thin band readable on land and sea alike.
        p.setPen(QPen(QColor(0xff, 0xff, 0xff, 200), 3.2 * scale, Qt::SolidLine, Qt::RoundCap));
        // The rim is stroked before the band is filled, so the band covers the stroke's centre and
        // only its edges show. Its width is multiplied by `scale` so it looks the same at both
        // sizes.
        for (const QLineF &l : fine.outline())
            p.drawLine(l);
        paintCoverage(p, fine.coverage(), QColor(0xb3, 0x12, 0x2e));
        p.scale(scale, scale);
        drawFrame(p, size);
        drawCaption(p, size, text);
    }

    const QColor band(0xb3, 0x12, 0x2e);
    auto mix = [](QColor a, QColor b, double t) {
        return qRgb(int(a.red() * (1 - t) + b.red() * t + 0.5), int(a.green() * (1 - t) + b.green() * t + 0.5),
                    int(a.blue() * (1 - t) + b.blue() * t + 0.5));
    };
    // The fixed table has 16 colours: the map's own colours, halfway blends for their antialiased
    // edges, and two steps from caption background to text. toIndexed maps every pixel to its
    // nearest entry.
    const QList<QRgb> table{
        kColours.ocean.rgb(),
        kColours.land.rgb(),
        kColours.coast.rgb(),
        kColours.graticule.rgb(),
        mix(kColours.ocean, kColours.coast, 0.5),
        mix(kColours.land, kColours.coast, 0.5),
        band.rgb(),
        mix(band, Qt::white, 0.5),
        qRgb(0xff, 0xff, 0xff),
        mix(kColours.ocean, Qt::white, 0.5),
        kColours.frame.rgb(),
        kColours.captionBack.rgb(),
        kColours.captionText.rgb(),
        mix(kColours.captionBack, kColours.captionText, 0.33),
        mix(kColours.captionBack, kColours.captionText, 0.67),
        mix(kColours.land, Qt::white, 0.5),
    };
    return toIndexed(image, table);
}

QImage drawPartialEclipseMap(const QList<Shoreline> &shores, const SolarEclipse &eclipse, QSize size,
                             const EclipseMapText &text, int scale)
{
    const QSize pixels = size * scale;
    // The partial map is sampled once per pixel corner over the whole globe, without the coarse
    // and fine passes of the total map.
    Field field(pixels, 1);
    field.fill([&](double lat, double lon) { return eclipse.partialMargin(lat, lon); });
    QImage image = newCanvas(pixels);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        drawBaseMap(p, size, shores);
        drawGraticule(p, size);
        p.resetTransform();
        // Alpha 85 lets the base map show through the shading. The darker 1.2-unit outline then
        // marks its edge.
        paintCoverage(p, field.coverage(), QColor(0xe6, 0x5a, 0x1e, 85));
        p.setPen(QPen(QColor(0xa8, 0x32, 0x0c), 1.2 * scale));
        for (const QLineF &l : field.outline())
            p.drawLine(l);
        p.scale(scale, scale);
        drawFrame(p, size);
        drawCaption(p, size, text);
    }
    // Unlike the total map, this palette is computed from the picture itself, with up to 256
    // colours.
    return toIndexed(image, medianCutPalette(image, 256));
}
