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
