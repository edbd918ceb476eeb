#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// What is left until 1 January 2000 00:00 local time, field by field. Every month counts
// as 31 days and the seconds run 60..1 rather than 59..0, which is how the countdown has
// always read. Past the year 2000 `years` turns negative; the fields are left as they
// are, because the daily trigger reads hours/minutes/seconds 0/0/1 as 23:59:59 whatever the
// year.
struct CountdownFields {
    int years;
    int months;
    int days;
    int hours;
    int minutes;
    int seconds;
};
CountdownFields ComputeCountdown(QDate date, QTime time);

// True from 1 January 2000 00:00 on.
bool CountdownFinished(const CountdownFields &fields);

struct CountdownTexts {
    QString monthCountDown; // years, months and days left
    QString countDown;      // hours, minutes and seconds left
};
// Once the countdown is over the texts say so and stop at zero, never showing a
// negative count.
CountdownTexts MakeCountdownTexts(const CountdownFields &fields);
