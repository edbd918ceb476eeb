#pragma once

#include "widgets/ControlPopupMenu.h"

#include <QColorDialog>

#include <memory>

class QAction;

// The "Color" pop-up menu of the time displays. Right-clicking a display opens it; its one
// item lets the user pick the display's text colour. The colour dialog is kept between uses,
// so it opens on the last colour chosen (blue the first time). A cancelled dialog leaves the
// colour as it was. The dialog is built the first time it is asked for: most runs never
// open it.
class ColorPopupMenu : public ControlPopupMenu
{
    Q_OBJECT
public:
    explicit ColorPopupMenu(QWidget *parent = nullptr);

    QAction *Color1 = nullptr;
    QColorDialog &ColorDialog1();

public slots:
    void Color1Click();

private:
    std::unique_ptr<QColorDialog> m_colorDialog;
};
