#pragma once

#include <QDate>

// Where the days of a month sit on the calendar page: seven columns, Sunday first, the 1st
// in the row at the top.
struct MonthGrid {
    int firstColumn; // the 1st's column, 0 = Sunday .. 6 = Saturday
    int days;        // days in the month
    int rows;        // weeks the month touches, 4..6
};

// The grid of the month `date` lies in. An invalid date gives an empty grid (all zero).
MonthGrid MonthGridOf(QDate date);

// The cell of `day` counted row by row from the top left (row * 7 + column), or -1 when the
// month has no such day.
int MonthGridCell(const MonthGrid &grid, int day);
