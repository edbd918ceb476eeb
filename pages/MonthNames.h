#pragma once

#include <QDate>
#include <QString>

// The English name of `month` (1..12), whatever the system's language: the calendar page is
// laid out for these words. Outside 1..12 the name is empty.
QString MonthName(int month);

// The English name of a weekday, Qt's numbering (1 = Monday .. 7 = Sunday); outside 1..7 the
// name is empty.
QString DayName(int dayOfWeek);

// The English short name of a weekday ("Mon"), counted as DayName, so that the calendar's
// header speaks the language of its month name. Outside 1..7 the name is empty.
QString ShortDayName(int dayOfWeek);

// A date as it is read out, in the calendar's English words: "Friday, December 31, 1999".
// An invalid date gives an empty text.
QString SpokenDate(QDate date);
