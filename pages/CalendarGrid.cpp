#include "pages/CalendarGrid.h"

#include "pages/MonthGrid.h"
#include "pages/MonthNames.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TCCalendar::TCCalendar(QDate date, QWidget *parent) : QWidget(parent), m_date(date)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Calendar"));
    setAccessibleDescription(m_date.toString(Qt::ISODate));
}

void TCCalendar::setDate(QDate date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    setAccessibleDescription(m_date.toString(Qt::ISODate));
    repaint();
    emit dateChanged(m_date);
}

void TCCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MonthGrid grid = MonthGridOf(m_date);
    // Always six week rows, so the grid keeps its size from month to month.
    constexpr int weekRows = 6;
    const int rows = weekRows + 1;
    const int firstDay = StartOfWeek % 7; // 0 = Sunday
    const QRect area = rect();
    const int lineWidth = GridLineWidth;
    auto columnLeft = [&](int column) { return area.left() + column * area.width() / 7; };
    auto rowTop = [&](int row) { return area.top() + row * area.height() / rows; };
    auto cellRect = [&](int row, int column) {
        return QRect(QPoint(columnLeft(column), rowTop(row)),
                     QPoint(columnLeft(column + 1) - 1, rowTop(row + 1) - 1));
    };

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

    const int offset = (grid.firstColumn - firstDay + 7) % 7;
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
