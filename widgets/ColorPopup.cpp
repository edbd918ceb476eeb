#include "widgets/ColorPopup.h"

#include "widgets/Hint.h"
#include "widgets/SettingsColor.h"

#include <QAction>

ColorPopupMenu::ColorPopupMenu(QWidget *parent) : ControlPopupMenu(parent), ColorDialog1(parent)
{
    setObjectName(QStringLiteral("PopupMenu1"));
    Color1 = addAction(QStringLiteral("Color"));
    Color1->setObjectName(QStringLiteral("Color1"));
    connect(Color1, &QAction::triggered, this, &ColorPopupMenu::Color1Click);

    ColorDialog1.setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1.setWindowTitle(QStringLiteral("Color"));
    ColorDialog1.setOption(QColorDialog::ShowAlphaChannel, false); // solid colours only
    ColorDialog1.setCurrentColor(QColor(0, 0, 255));
}

void ColorPopupMenu::Color1Click()
{
    QWidget *target = this->target();
    if (!target)
        return;
    if (ColorDialog1.exec() != QDialog::Accepted)
        return;
    SetFontColor(target, ColorDialog1.selectedColor());
}
