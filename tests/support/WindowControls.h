#pragma once

#include <QList>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QWidget>

// Walks over a window's controls for the tests that go through all of them: where Tab stops,
// how a failure names a control, and bringing one into view.

// The controls Tab stops at in `root` as it is shown now. Of a group of radio buttons Tab
// stops at the chosen one; the arrow keys choose among them.
inline QList<QWidget *> TabStops(QWidget *root)
{
    QList<QWidget *> stops;
    for (QWidget *control : root->findChildren<QWidget *>()) {
        if (!control->isVisible() || !control->isEnabled() || control->focusProxy() ||
            !(control->focusPolicy() & Qt::TabFocus) || control->isWindow())
            continue;
        const auto *radio = qobject_cast<QRadioButton *>(control);
        if (radio && radio->autoExclusive() && !radio->isChecked())
            continue;
        stops << control;
    }
    return stops;
}

// A control as a failure message names it: its object name and its class.
inline QString DescribeControl(const QWidget *control)
{
    return QStringLiteral("%1 (%2)").arg(control->objectName(),
                                         QLatin1String(control->metaObject()->className()));
}

// Turns every page that `control` is on (pages within pages too) to the front of its tab
// widget, so that the control shows.
inline void BringToFront(QWidget *control)
{
    for (QWidget *inner = control; inner && inner->parentWidget(); inner = inner->parentWidget())
        for (QWidget *outer = inner->parentWidget(); outer; outer = outer->parentWidget())
            if (auto *pages = qobject_cast<QTabWidget *>(outer)) {
                if (pages->indexOf(inner) >= 0)
                    pages->setCurrentWidget(inner);
                break;
            }
}
