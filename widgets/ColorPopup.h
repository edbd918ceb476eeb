#pragma once

#include <QColorDialog>
#include <QMenu>
#include <QPointer>

class QAction;

// The "Color" pop-up menu of the time displays. Right-clicking a display opens it; its one
// item lets the user pick the display's text colour. The colour dialog is kept between uses,
// so it opens on the last colour chosen (blue the first time). A cancelled dialog leaves the
// colour as it was.
class ColorPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ColorPopupMenu(QWidget *parent = nullptr);

    // Makes the menu the pop-up menu of a display.
    void Attach(QWidget *target);

    QAction *Color1 = nullptr;
    QColorDialog ColorDialog1;

    // The display the menu was last opened on; none before the first opening.
    QWidget *target() const { return m_target; }
    void setTarget(QWidget *target) { m_target = target; }

public slots:
    void Color1Click();

private:
    QPointer<QWidget> m_target;
};
