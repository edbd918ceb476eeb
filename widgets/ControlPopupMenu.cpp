#include "widgets/ControlPopupMenu.h"

void ControlPopupMenu::Attach(QWidget *control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](QPoint at) {
        m_target = control;
        popup(control->mapToGlobal(at));
    });
}
