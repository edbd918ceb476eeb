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
    QString heading;        // the line above the counts
    QString monthCountDown; // years, months and days left
    QString countDown;      // hours, minutes and seconds left
};
// The line above the counts while they run, and once the day has come.
inline constexpr const char *CountdownRunningHeading =
    "Y2K is on its way, this is how much time remains until Jan 1 2000:";
inline constexpr const char *CountdownFinishedHeading =
    "Y2K has come, the countdown to Jan 1 2000 is over:";
// Once the countdown is over the texts say so and stop at zero, never showing a
// negative count.
CountdownTexts MakeCountdownTexts(const CountdownFields &fields);
