#include "widgets/ColorPopup.h"

#include "widgets/Hint.h"
#include "widgets/SettingsColor.h"

#include <QAction>

ColorPopupMenu::ColorPopupMenu(QWidget *parent) : ControlPopupMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenu1"));
    Color1 = addAction(QStringLiteral("Color"));
    Color1->setObjectName(QStringLiteral("Color1"));
    connect(Color1, &QAction::triggered, this, &ColorPopupMenu::Color1Click);
}

QColorDialog &ColorPopupMenu::ColorDialog1()
{
    if (!m_colorDialog) {
        m_colorDialog = std::make_unique<QColorDialog>(parentWidget());
        m_colorDialog->setObjectName(QStringLiteral("ColorDialog1"));
        m_colorDialog->setWindowTitle(QStringLiteral("Color"));
        m_colorDialog->setOption(QColorDialog::ShowAlphaChannel, false); // solid colours only
        m_colorDialog->setCurrentColor(QColor(0, 0, 255));
    }
    return *m_colorDialog;
}

void ColorPopupMenu::Color1Click()
{
    QWidget *target = this->target();
    if (!target)
        return;
    QColorDialog &dialog = ColorDialog1();
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetFontColor(target, dialog.selectedColor());
}
