#pragma once

class TCCalendar;

// The month calendar as a screen reader reads it: a table of seven columns headed by the
// day names, a row per week, each day's cell named with its full date, the calendar's date
// the selected cell, which takes the focus with the calendar. A painted grid alone would be
// one picture without words.

// Called where calendars are built; the grid itself knows nothing of how it is read.

// Makes every calendar answer as such a table; once is enough, more calls change nothing.
// Before the first calendar is built: Qt makes a widget's interface as soon as the widget
// names itself, and keeps it.
void InstallCalendarAccessibility();

// Tells a screen reader of the calendar's changes from now on: the month shown (its days
// moved), and the focus that arrives on the calendar, which sits on the selected day.
void ReportCalendarChanges(TCCalendar *calendar);
