#pragma once

class TCCalendar;

// The month calendar as a screen reader reads it: a table of seven columns headed by the
// day names, a row per week, each day's cell named with its full date, the calendar's date
// the selected cell, which takes the focus with the calendar. A painted grid alone would be
// one picture without words.

// Makes the calendar answer as such a table, and tells a screen reader of its changes from
// now on: the month shown (its days moved), and the focus that arrives on the calendar,
// which sits on the selected day. Called where a calendar is built; the grid itself knows
// nothing of how it is read.
void MakeCalendarAccessible(TCCalendar *calendar);
