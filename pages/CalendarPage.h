#pragma once

#include "base/WallTime.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

class TCCalendar;

// The "Calendar" page: the month's name above a month calendar that marks the date.
class TCalendarPage : public QWidget
{
    Q_OBJECT
public:
    // The calendar starts on `today`.
    explicit TCalendarPage(QDate today, QWidget *parent = nullptr);

    QGroupBox *DateGroup = nullptr;
    QLabel *Month = nullptr;
    TCCalendar *Cal = nullptr;

    // The month half of the start-up step: the caption names the calendar's month, which is
    // returned for the meteor page.
    int SetCurrentMonth();

    // The calendar's date := the date of `now`, as a whole, repainted at once. Whenever the
    // month changes the caption follows, so it never names another month than the grid.
    void SetCalendarDate(WallTime now);

private:
    void ShowMonth(QDate date);
};
