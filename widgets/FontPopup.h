#pragma once

#include "widgets/ControlPopupMenu.h"

#include <QColor>
#include <QFontDialog>

#include <memory>

class QAction;
class QComboBox;

// The "Font" pop-up menu of the zone lists. Right-clicking a list opens it; its one item
// opens the font dialog on the list's whole font, its colour included. The chosen font and
// colour are announced, so that the lists, which always share one font, can all take them;
// a cancelled dialog changes nothing.
class FontPopupMenu : public ControlPopupMenu
{
    Q_OBJECT
public:
    explicit FontPopupMenu(QWidget *parent = nullptr);

    QAction *Font1 = nullptr;
    // Built the first time it is asked for, the colour row with it: most runs never open it.
    QFontDialog &FontDialog1();
    // The dialog's colour, among its effects: "Automatic" (the theme's text colour) and the
    // sixteen standard colours.
    QComboBox *FontColor1 = nullptr;

    // The colour the dialog shows as chosen; invalid for "Automatic" (and before the dialog
    // was first built).
    QColor selectedColor() const;
    void setCurrentColor(const QColor &color);

signals:
    // `color` is invalid when the lists are to show the theme's text colour.
    void fontChosen(const QFont &font, const QColor &color);

public slots:
    void Font1Click();

private:
    std::unique_ptr<QFontDialog> m_fontDialog;
};

// The colour a list shows its text in, in the closed box and its drop-down alike: an invalid
// colour gives the list the theme's own back. ListTextColor is invalid for a list that
// follows the theme.
void SetListTextColor(QWidget *list, const QColor &color);
QColor ListTextColor(const QWidget *list);
