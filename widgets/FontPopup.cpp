#include "widgets/FontPopup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>

namespace
{
// The sixteen colours a font dialog has always offered, by name.
struct NamedColor {
    const char *name;
    QRgb rgb;
};
constexpr NamedColor standardColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000},   {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},    {"Lime", 0x00FF00},    {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},   {"White", 0xFFFFFF},
};

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray); // a white or a black swatch stays visible on any theme
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The colour row goes where the dialog keeps its other effects, beside strike-out and
// underline; should a later Qt lay the dialog out otherwise, below everything else.
void addColorRow(QFontDialog &dialog, QWidget *row)
{
    for (QCheckBox *effect : dialog.findChildren<QCheckBox *>()) {
        if (auto *group = qobject_cast<QGroupBox *>(effect->parentWidget()); group && group->layout()) {
            row->setParent(group);
            group->layout()->addWidget(row);
            return;
        }
    }
    row->setParent(&dialog);
    dialog.layout()->addWidget(row);
}
} // namespace

FontPopupMenu::FontPopupMenu(QWidget *parent) : ControlPopupMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenu2"));
    Font1 = addAction(QStringLiteral("Font"));
    Font1->setObjectName(QStringLiteral("Font1"));
    connect(Font1, &QAction::triggered, this, &FontPopupMenu::Font1Click);
}

QFontDialog &FontPopupMenu::FontDialog1()
{
    if (m_fontDialog)
        return *m_fontDialog;
    m_fontDialog = std::make_unique<QFontDialog>(parentWidget());
    QFontDialog &dialog = *m_fontDialog;
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setWindowTitle(QStringLiteral("Font"));
    // The desktop's own dialog may lack the effects (underline, strike-out, colour) this one
    // offers.
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("&Color:"), row);
    FontColor1 = new QComboBox(row);
    FontColor1->setObjectName(QStringLiteral("FontColor1"));
    label->setBuddy(FontColor1);
    FontColor1->addItem(QStringLiteral("Automatic"), QColor());
    for (const NamedColor &named : standardColors) {
        const QColor color = QColor::fromRgb(named.rgb);
        FontColor1->addItem(swatch(color), QLatin1String(named.name), color);
    }
    layout->addWidget(label);
    layout->addWidget(FontColor1, 1);
    addColorRow(dialog, row);
    return dialog;
}

QColor FontPopupMenu::selectedColor() const
{
    if (!FontColor1)
        return {};
    return FontColor1->currentData().value<QColor>();
}

void FontPopupMenu::setCurrentColor(const QColor &color)
{
    FontDialog1();
    int index = color.isValid() ? FontColor1->findData(color) : 0;
    if (index < 0) {
        // A colour of the list's own that is none of the sixteen stays on offer.
        FontColor1->addItem(swatch(color), color.name(), color);
        index = FontColor1->count() - 1;
    }
    FontColor1->setCurrentIndex(index);
}

void FontPopupMenu::Font1Click()
{
    QWidget *target = this->target();
    if (!target)
        return;
    QFontDialog &dialog = FontDialog1();
    dialog.setCurrentFont(target->font());
    setCurrentColor(ListTextColor(target));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    const QColor color = selectedColor();
    target->setFont(chosen);
    SetListTextColor(target, color);
    emit fontChosen(chosen, color);
}

// A list draws its closed box in the button text colour and its drop-down in the text
// colour; both follow the choice.
void SetListTextColor(QWidget *list, const QColor &color)
{
    // A fresh palette resolves nothing of its own: every role not set here comes from the
    // window, so "Automatic" follows the theme even when it changes.
    QPalette palette;
    if (color.isValid()) {
        palette.setColor(QPalette::ButtonText, color);
        palette.setColor(QPalette::Text, color);
    }
    list->setPalette(palette);
}

QColor ListTextColor(const QWidget *list)
{
    if (!list->testAttribute(Qt::WA_SetPalette) ||
        !list->palette().isBrushSet(QPalette::Active, QPalette::ButtonText))
        return {};
    return list->palette().color(QPalette::ButtonText);
}
