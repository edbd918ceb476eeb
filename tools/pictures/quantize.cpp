/*
 * Reduces images to a palette. medianCutPalette keeps splitting the image's colours into boxes
 * along their widest channel until it reaches the count asked for, and each box gives its mean
 * colour. toIndexed maps each pixel to the nearest colour of a table, whether that table came from
 * medianCutPalette or was fixed by the caller.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A set of pixels with its spread: longestAxis is 0, 1 or 2 for red, green or blue, and range is
// that channel's high minus low. measure() on an empty box leaves range at -1.
struct Box {
    std::vector<QRgb> pixels;
    int longestAxis = 0;
    int range = 0;

    void measure()
    {
        std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
        for (QRgb p : pixels) {
            const std::array<int, 3> c{qRed(p), qGreen(p), qBlue(p)};
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], c[i]);
                hi[i] = std::max(hi[i], c[i]);
            }
        }
        range = -1;
        for (int i = 0; i < 3; ++i) {
            if (hi[i] - lo[i] > range) {
                range = hi[i] - lo[i];
                longestAxis = i;
            }
        }
    }
};

int channel(QRgb p, int axis) { return axis == 0 ? qRed(p) : axis == 1 ? qGreen(p) : qBlue(p); }

} // namespace

QList<QRgb> medianCutPalette(const QImage &image, int colours)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<Box> boxes(1);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        boxes[0].pixels.insert(boxes[0].pixels.end(), line, line + rgb.width());
    }
    boxes[0].measure();
    // Splitting stops early once the chosen box has no spread, which happens only when every box
    // holds a single colour, so the palette can be shorter than `colours`. An empty image gives an
    // empty table.
    while (int(boxes.size()) < colours) {
        // Split where it buys the most: a box that is both wide and busy.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
            return double(a.range) * double(a.pixels.size()) < double(b.range) * double(b.pixels.size());
        });
        if (widest->range <= 0)
            break;
        Box &box = *widest;
        const int axis = box.longestAxis;
        std::sort(box.pixels.begin(), box.pixels.end(),
                  [axis](QRgb a, QRgb b) { return channel(a, axis) < channel(b, axis); });
        // The box is cut at the middle of its pixel count along the sorted axis, not at the middle
        // value. Of 5 pixels the lower box keeps 2 and the upper takes 3. Since only boxes with
        // spread, and so at least two pixels, are split, both halves are non-empty.
        const auto middle = box.pixels.begin() + std::ptrdiff_t(box.pixels.size() / 2);
        Box upper;
        upper.pixels.assign(middle, box.pixels.end());
        box.pixels.erase(middle, box.pixels.end());
        box.measure();
        upper.measure();
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> table;
    for (const Box &box : boxes) {
        if (box.pixels.empty())
            continue;
        double r = 0, g = 0, b = 0;
        for (QRgb p : box.pixels) {
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
        const double n = double(box.pixels.size());
        // Each entry is the box's rounded mean colour.
        table.append(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5)));
    }
    return table;
}

QImage toIndexed(const QImage &image, const QList<QRgb> &table)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            int best = 0;
            // This starts above any possible distance (at most 9 × 255² = 585225), so the first
            // entry is always taken. Later entries replace it only when strictly closer, so ties
            // go to the earlier one.
            int bestDistance = 1 << 30;
            for (int i = 0; i < table.size(); ++i) {
                const int dr = qRed(in[x]) - qRed(table[i]);
                const int dg = qGreen(in[x]) - qGreen(table[i]);
                const int db = qBlue(in[x]) - qBlue(table[i]);
                // Green weighs most in how bright a colour looks.
                const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            dst[x] = uchar(best);
        }
    }
    return out;
}
