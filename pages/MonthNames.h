#pragma once

#include <QString>

// The English name of `month` (1..12), whatever the system's language: the calendar page is
// laid out for these words. Outside 1..12 the name is empty.
QString MonthName(int month);
