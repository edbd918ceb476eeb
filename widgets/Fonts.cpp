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

void FitLabelFont(QLabel *label, QFont font, const QStringList &texts, int width)
{
    constexpr int smallest = 8;
    const QString caption = label->text();
    for (int pixels = font.pixelSize(); pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        label->setFont(font);
        int widest = 0;
        for (const QString &text : texts) {
            label->setText(text);
            widest = std::max(widest, label->sizeHint().width());
        }
        if (widest <= width)
            break;
    }
    label->setText(caption);
}
