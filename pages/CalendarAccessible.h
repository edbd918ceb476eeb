#pragma once

class TCCalendar;

// The month calendar as a screen reader reads it: a table of seven columns headed by the
// day names, a row per week, each day's cell named with its full date, the calendar's date
// the selected cell, which takes the focus with the calendar. A painted grid alone would be
// one picture without words.

// Makes every calendar answer as such a table; once is enough, more calls change nothing.
void InstallCalendarAccessibility();

// Tell a screen reader of a change: the month shown (its days moved), and the focus that
// arrived on the calendar, which sits on the selected day.
void CalendarDaysChanged(TCCalendar *calendar);
void CalendarFocusChanged(TCCalendar *calendar);
