#include "timezones/WorkingHours.h"

namespace {
bool isWorkingDay(QDate date)
{
    return date.dayOfWeek() <= 5; // Monday is 1
}

bool isHour(qint32 value)
{
    return value >= 0 && value <= 24;
}
} // namespace

WorkingHours WorkingHoursOf(qint32 storedStart, qint32 storedEnd)
{
    return {isHour(storedStart) ? storedStart : WorkingHours::DefaultStart,
            isHour(storedEnd) ? storedEnd : WorkingHours::DefaultEnd};
}

bool IsWorkingTime(const WorkingHours &hours, const QDateTime &wall)
{
    const int minute = wall.time().hour() * 60 + wall.time().minute();
    const int start = hours.start * 60;
    const int end = hours.end * 60;
    const QDate date = wall.date();
    if (start < end)
        return isWorkingDay(date) && minute >= start && minute < end;
    if (start > end) // the evening of a working day, or the morning after one
        return (minute >= start && isWorkingDay(date)) ||
               (minute < end && isWorkingDay(date.addDays(-1)));
    return false;
}
