#pragma once

#include <QMenu>
#include <QPointer>

// A pop-up menu shared by several controls: right-clicking any of them opens it, and its
// commands act on the control it was opened on. From the keyboard it opens on the control
// that has the focus, with the Menu key or Shift+F10, as every desktop program's menus do;
// a control that took no focus takes it, with a visible mark, so that it can be reached.
class ControlPopupMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;

    // Makes the menu the pop-up menu of a control.
    void Attach(QWidget *control);

    // The control the menu was last opened on; none before the first opening.
    QWidget *target() const { return m_target; }
    void setTarget(QWidget *target) { m_target = target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openFromKeyboard(QWidget *control);

    QList<QWidget *> m_controls;
    QPointer<QWidget> m_target;
};
