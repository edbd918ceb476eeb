#pragma once

#include "widgets/ControlPopupMenu.h"

#include <QFontDialog>

class QAction;

// The "Font" pop-up menu of the zone lists. Right-clicking a list opens it; its one item
// opens the font dialog on the list's whole font. The chosen font is announced, so that the
// lists, which always share one font, can all take it; a cancelled dialog changes nothing.
class FontPopupMenu : public ControlPopupMenu
{
    Q_OBJECT
public:
    explicit FontPopupMenu(QWidget *parent = nullptr);

    QAction *Font1 = nullptr;
    QFontDialog FontDialog1;

signals:
    void fontChosen(const QFont &font);

public slots:
    void Font1Click();
};
