#include "widgets/ClassicColours.h"

#include <QPalette>
#include <QWidget>

void SetClassicColours(QWidget *control, const QColor &text, const QColor &background)
{
    static const QColor grayText(128, 128, 128);
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, group == QPalette::Disabled ? grayText : text);
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            palette.setColor(group, role, background);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}
