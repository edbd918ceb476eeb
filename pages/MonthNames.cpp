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

QString ShortDayName(int dayOfWeek)
{
    static constexpr std::array<const char *, 7> names = {"Mon", "Tue", "Wed", "Thu",
                                                          "Fri", "Sat", "Sun"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    return QString::fromLatin1(names[std::size_t(dayOfWeek - 1)]);
}
