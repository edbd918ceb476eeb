#include "timezones/WorkHoursMark.h"

#include "timezones/PlanTexts.h"

#include <QPainter>

TWorkHoursMark::TWorkHoursMark(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TWorkHoursMark::SetWorking(bool working)
{
    if (m_shown && working == m_working)
        return;
    m_shown = true;
    m_working = working;
    const QString text = WorkingHoursText(working);
    setAccessibleName(text);
    setToolTip(QStringLiteral("The time shown is ") + text);
    update();
}

void TWorkHoursMark::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const qreal side = qMin(width(), height());
    const qreal pen = qMax<qreal>(1.5, side / 8);
    const QRectF disc((width() - side) / 2 + pen, (height() - side) / 2 + pen, side - 2 * pen,
                      side - 2 * pen);
    painter.setPen(QPen(ink, pen));
    painter.setBrush(m_working ? QBrush(ink) : Qt::NoBrush);
    painter.drawEllipse(disc);
}
