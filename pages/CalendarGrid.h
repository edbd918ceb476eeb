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

signals:
    void dateChanged(QDate date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QDate m_date;
};
