#pragma once

#include <QString>
#include <QtGlobal>

// The stopwatch's running total, advanced from the system's millisecond counter. Start and
// Stop belong to the page: they only decide whether Tick is called, and leave the last
// reading alone, so the first tick after a restart counts the whole stopped interval.
class StopwatchCounters
{
public:
    // The counter reading of the previous tick; 0 means there is none yet.
    quint32 SWLastTick = 0;
    qint32 SWHours = 0;
    qint32 SWMinutes = 0;
    qint32 SWSeconds = 0;
    qint32 SWMilliseconds = 0;

    // Adds the time since the previous reading and keeps `now` as the next one. The counter
    // wraps every 49.7 days; unsigned subtraction spans the wrap by itself.
    void Tick(quint32 now);
    void Reset();

    QString Text() const;
    // What the display shows right after a reset.
    static QString ResetText();
};
