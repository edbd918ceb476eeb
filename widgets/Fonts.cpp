#include "widgets/Fonts.h"

#include <QLabel>
#include <algorithm>

namespace {
QString linuxFamily(const QString &windowsFamily)
{
    static const struct {
        const char *windows;
        const char *linux;
    } mapping[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
    };
    for (const auto &entry : mapping)
        if (windowsFamily.compare(QLatin1String(entry.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.linux);
    return windowsFamily;
}
} // namespace

QFont WindowsFont(const QString &family, int pixels, bool bold, bool italic)
{
    QFont font(linuxFamily(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont ArialFont(int pixels, bool bold, bool italic)
{
    return WindowsFont(QStringLiteral("Arial"), pixels, bold, italic);
}

namespace {
// The widest of the label's size hints over `texts`, in `font`.
int widestHint(QLabel *label, const QFont &font, const QStringList &texts)
{
    label->setFont(font);
    int widest = 0;
    for (const QString &text : texts) {
        label->setText(text);
        widest = std::max(widest, label->sizeHint().width());
    }
    return widest;
}
} // namespace

void FitLabelFont(QLabel *label, QFont font, const QStringList &texts, int width)
{
    constexpr int smallest = 8;
    const int largest = font.pixelSize();
    if (largest < smallest)
        return;
    const QString caption = label->text();
    const int widest = widestHint(label, font, texts);
    if (widest > width && largest > smallest) {
        // Each size tried loads a font of its own, so the search starts near the answer rather
        // than a pixel below the first size: the texts narrow about in proportion to the size
        // (the frame and margins do not, so the guess is rather too large than too small), and
        // it is then corrected a pixel at a time. The size chosen is the largest that fits, or
        // the smallest of all where none does.
        const auto fits = [&](int pixels) {
            font.setPixelSize(pixels);
            return widestHint(label, font, texts) <= width;
        };
        const int guess = width > 0 ? int(qint64(largest) * width / widest) : smallest;
        int pixels = std::clamp(guess, smallest, largest - 1);
        if (fits(pixels)) {
            while (pixels + 1 < largest && fits(pixels + 1))
                ++pixels;
        } else {
            while (pixels > smallest) {
                --pixels;
                if (fits(pixels))
                    break;
            }
        }
        font.setPixelSize(pixels);
        label->setFont(font);
    }
    label->setText(caption);
}
