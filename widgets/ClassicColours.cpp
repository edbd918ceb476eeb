#include "widgets/ClassicColours.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace
{
const QColor grayText(128, 128, 128);

void setTextColour(QPalette &palette, const QColor &text)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, group == QPalette::Disabled ? grayText : text);
}

// The relative luminance of the accessibility guidelines.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}
} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void SetClassicColours(QWidget *control, const QColor &text, const QColor &background)
{
    QPalette palette = control->palette();
    setTextColour(palette, text);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            palette.setColor(group, role, background);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void SetFaceTextColours(QWidget *control, const QColor &text)
{
    // The normal text size's threshold of the accessibility guidelines.
    constexpr double readable = 4.5;
    QPalette palette = control->palette();
    if (ContrastRatio(text, palette.color(QPalette::Window)) < readable) {
        SetClassicColours(control, text);
        return;
    }
    setTextColour(palette, text);
    control->setPalette(palette);
    control->setAutoFillBackground(false);
}
