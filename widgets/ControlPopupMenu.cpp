#include "widgets/ControlPopupMenu.h"

#include "widgets/FocusMark.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

void ControlPopupMenu::Attach(QWidget *control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint at) {
        m_target = control;
        popup(control->mapToGlobal(at));
    });
    if (control->focusPolicy() == Qt::NoFocus) {
        control->setFocusPolicy(Qt::StrongFocus);
        new FocusMark(control);
    }
    m_controls << control;
    connect(control, &QObject::destroyed, this,
            [this, control] { m_controls.removeOne(control); });
    control->installEventFilter(this);
}

bool ControlPopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || !m_controls.contains(control))
        return QMenu::eventFilter(watched, event);
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The Menu key, as the windowing system reports it: the pointer may be anywhere.
        openFromKeyboard(control);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            openFromKeyboard(control);
            return true;
        }
    }
    return QMenu::eventFilter(watched, event);
}

void ControlPopupMenu::openFromKeyboard(QWidget *control)
{
    m_target = control;
    // Under the control, its first item ready for Enter.
    popup(control->mapToGlobal(QPoint(0, control->height())));
    if (!actions().isEmpty())
        setActiveAction(actions().first());
}
