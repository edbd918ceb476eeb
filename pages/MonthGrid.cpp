#include "pages/MonthGrid.h"

MonthGrid MonthGridOf(QDate date)
{
    if (!date.isValid())
        return {0, 0, 0};
    const QDate first(date.year(), date.month(), 1);
    // Qt numbers the days Monday = 1 .. Sunday = 7.
    const int firstColumn = first.dayOfWeek() % 7;
    const int days = date.daysInMonth();
    return {firstColumn, days, (firstColumn + days + 6) / 7};
}

int MonthGridCell(const MonthGrid &grid, int day)
{
    if (day < 1 || day > grid.days)
        return -1;
    return grid.firstColumn + day - 1;
}
