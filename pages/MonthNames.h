#pragma once

#include <QString>

// The English name of `month` (1..12), whatever the system's language: the calendar page is
// laid out for these words. Outside 1..12 the name is empty.
QString MonthName(int month);

// The English short name of a weekday, `dayOfWeek` counted as QDate does (1 = Monday ..
// 7 = Sunday), so that the calendar's header speaks the language of its month name.
// Outside 1..7 the name is empty.
QString ShortDayName(int dayOfWeek);
