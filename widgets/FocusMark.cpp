#include "widgets/FocusMark.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

FocusMark::FocusMark(QWidget *control) : QWidget(control)
{
    setObjectName(QStringLiteral("FocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setVisible(control->hasFocus());
    setGeometry(control->rect());
    control->installEventFilter(this);
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            setVisible(parentWidget()->hasFocus());
            // Over whatever the control has put on top since (a scroll bar shown later).
            if (isVisible())
                raise();
            break;
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent *)
{
    const QWidget *control = parentWidget();
    QPainter painter(this);
    // A memo's text is drawn on its viewport in the text role; its own foreground is the
    // window's, which may be the very colour of the memo's field.
    const QPalette::ColorRole role = qobject_cast<const QAbstractScrollArea *>(control)
                                         ? QPalette::Text
                                         : control->foregroundRole();
    QPen pen(control->palette().color(role), 1);
    // Every other pixel, as the classic focus rectangle: denser than Qt's dotted line (one in
    // three), so the mark reads wherever the text does, a dark text on black included.
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}
