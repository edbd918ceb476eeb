#include "pages/CalendarGrid.h"

#include "pages/MonthGrid.h"
#include "pages/MonthNames.h"
#include "widgets/FocusMark.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TCCalendar::TCCalendar(QDate date, QWidget *parent) : QWidget(parent), m_date(date)
{
    setFocusPolicy(Qt::StrongFocus);
    // The grid only shows: no day moves with the keys, so nothing but this mark says that the
    // focus is here.
    new FocusMark(this);
    setAccessibleName(QStringLiteral("Calendar"));
    setAccessibleDescription(SpokenDate(m_date));
}

void TCCalendar::setDate(QDate date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    setAccessibleDescription(SpokenDate(m_date));
    repaint();
    emit dateChanged(m_date);
}

namespace {
// The painted grid always has six week rows, so it keeps its size from month to month.
constexpr int weekRows = 6;
} // namespace

int TCCalendar::firstDayCell() const
{
    const int firstDay = StartOfWeek % 7; // 0 = Sunday
    return (MonthGridOf(m_date).firstColumn - firstDay + 7) % 7;
}

int TCCalendar::weekCount() const
{
    return (firstDayCell() + m_date.daysInMonth() + 6) / 7;
}

int TCCalendar::dayAt(int week, int column) const
{
    if (column < 0 || column >= 7)
        return 0;
    const int day = week * 7 + column - firstDayCell() + 1;
    return day >= 1 && day <= m_date.daysInMonth() ? day : 0;
}

int TCCalendar::weekdayOf(int column) const
{
    const int weekday = (StartOfWeek + column) % 7; // 0 = Sunday
    return weekday == 0 ? 7 : weekday;
}

int TCCalendar::columnLeft(int column) const
{
    return column * width() / 7;
}

int TCCalendar::rowTop(int row) const
{
    return row * height() / (weekRows + 1);
}

QRect TCCalendar::cellRect(int row, int column) const
{
    return QRect(QPoint(columnLeft(column), rowTop(row)),
                 QPoint(columnLeft(column + 1) - 1, rowTop(row + 1) - 1));
}

void TCCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MonthGrid grid = MonthGridOf(m_date);
    const int rows = weekRows + 1;
    const int firstDay = StartOfWeek % 7; // 0 = Sunday
    const QRect area = rect();
    const int lineWidth = GridLineWidth;

    painter.fillRect(area, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());

    // Header: the short day names, from the first day of the week on, in English as the
    // month's name above the grid is.
    for (int column = 0; column < 7; ++column) {
        const int weekday = (firstDay + column) % 7; // 0 = Sunday
        const QString name = ShortDayName(weekday == 0 ? 7 : weekday);
        painter.drawText(cellRect(0, column), Qt::AlignCenter, name);
    }

    const int offset = firstDayCell();
    const QColor markColor = palette().color(QPalette::Highlight);
    for (int day = 1; day <= grid.days; ++day) {
        const int cell = offset + day - 1;
        const QRect box = cellRect(1 + cell / 7, cell % 7);
        if (day == m_date.day()) {
            painter.fillRect(box.adjusted(lineWidth, lineWidth, 0, 0), markColor);
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(box, Qt::AlignCenter, QString::number(day));
            painter.setPen(palette().color(QPalette::WindowText));
        } else {
            painter.drawText(box, Qt::AlignCenter, QString::number(day));
        }
    }

    // Grid lines between the cells.
    QPen line(palette().color(QPalette::Button), lineWidth);
    painter.setPen(line);
    for (int column = 1; column < 7; ++column)
        painter.drawLine(columnLeft(column), area.top(), columnLeft(column), area.bottom());
    for (int row = 1; row < rows; ++row)
        painter.drawLine(area.left(), rowTop(row), area.right(), rowTop(row));
}

void TCCalendar::mousePressEvent(QMouseEvent *event)
{
    // Read-only: a click may take the focus but never picks a day.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TCCalendar::keyPressEvent(QKeyEvent *event)
{
    // Arrow and paging keys would move the date in a calendar that can be edited; here they
    // move nothing. Tab and the window's shortcuts go on as usual.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
