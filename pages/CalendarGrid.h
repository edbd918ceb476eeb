#pragma once

#include <QDate>
#include <QWidget>

// A month calendar that only shows: a header row of the short day names, one row
// per week with the days of the month in their columns, and the calendar's date marked.
// Clicks and keys never move the date; only the program sets it.
class TCCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TCCalendar(QDate date, QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    // Sets the date as a whole, so no invalid day ever arises on the way from one month to
    // the next, and repaints at once. The same date changes nothing.
    void setDate(QDate date);

    int GridLineWidth = 3;
    bool ReadOnly = true;
    int StartOfWeek = 7; // counted modulo 7 from Sunday: the first column is Sunday

    // The grid as a table, for those who read it by ear (the accessible table, the tests).
    // Rows count the weeks the month touches, from 0; the header row of day names is apart.
    int weekCount() const;
    // The day of the month in a week's column, or 0 for a cell before the 1st or after the
    // last day.
    int dayAt(int week, int column) const;
    // Qt's number of the weekday in a column (1 = Monday .. 7 = Sunday).
    int weekdayOf(int column) const;
    // Where a cell lies in the widget: row 0 is the header, rows 1.. the weeks.
    QRect cellRect(int row, int column) const;

signals:
    void dateChanged(QDate date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Where the 1st falls: its cell, counted row by row from the first week's first column.
    int firstDayCell() const;
    int columnLeft(int column) const;
    int rowTop(int row) const;

    QDate m_date;
};
