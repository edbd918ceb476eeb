#include "widgets/FontPopup.h"

#include <QAction>

FontPopupMenu::FontPopupMenu(QWidget *parent) : ControlPopupMenu(parent), FontDialog1(parent)
{
    setObjectName(QStringLiteral("PopupMenu2"));
    Font1 = addAction(QStringLiteral("Font"));
    Font1->setObjectName(QStringLiteral("Font1"));
    connect(Font1, &QAction::triggered, this, &FontPopupMenu::Font1Click);

    FontDialog1.setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1.setWindowTitle(QStringLiteral("Font"));
    // The desktop's own dialog may lack the effects (underline, strike-out) this one offers.
    FontDialog1.setOption(QFontDialog::DontUseNativeDialog, true);
}

void FontPopupMenu::Font1Click()
{
    QWidget *target = this->target();
    if (!target)
        return;
    FontDialog1.setCurrentFont(target->font());
    if (FontDialog1.exec() != QDialog::Accepted)
        return;
    const QFont chosen = FontDialog1.selectedFont();
    target->setFont(chosen);
    emit fontChosen(chosen);
}
