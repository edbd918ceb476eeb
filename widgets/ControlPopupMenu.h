#pragma once

#include <QMenu>
#include <QPointer>

// A pop-up menu shared by several controls: right-clicking any of them opens it, and its
// commands act on the control it was opened on.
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

private:
    QPointer<QWidget> m_target;
};
