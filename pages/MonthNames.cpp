#include "pages/MonthNames.h"

#include <array>

QString MonthName(int month)
{
    static constexpr std::array<const char *, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December",
    };
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[std::size_t(month - 1)]);
}

QString DayName(int dayOfWeek)
{
    static constexpr std::array<const char *, 7> names = {
        "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
    };
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    return QString::fromLatin1(names[std::size_t(dayOfWeek - 1)]);
}

QString ShortDayName(int dayOfWeek)
{
    // The first three letters of the full name.
    return DayName(dayOfWeek).left(3);
}

QString SpokenDate(QDate date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1, %2 %3, %4")
        .arg(DayName(date.dayOfWeek()), MonthName(date.month()))
        .arg(date.day())
        .arg(date.year());
}
