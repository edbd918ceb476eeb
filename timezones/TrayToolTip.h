#pragma once

#include <QList>
#include <QString>

// One zone clock as the tray icon's hint lists it.
struct TrayClockLine {
    QString name; // its label, or its zone's name
    QString time; // its clock text
    int day = 0;  // against the PC's date: +1 the next day, -1 the previous one
};

// The tray icon's hint: the program's own hint as its first line, then one line per zone
// clock, "Office: 2:05:09pm, next day".
QString TrayToolTipText(const QString &hint, const QList<TrayClockLine> &clocks);
