#pragma once

#include "base/TimeSource.h"

#include <QDateTime>
#include <QList>

// When the one-second tick runs: just after each second of the wall clock begins, so the
// displayed second changes with the true one. The timer is armed afresh before every tick,
// from a reading of the clock, so it never drifts from the wall second.

// How long after a second's start the tick runs, so that its reading lands in that second
// even when the timer fires a little early.
inline constexpr int TickLateness = 2; // ms

// Milliseconds from `now` until TickLateness ms into the next period of the wall clock
// (`periodMs` dividing a day: a second, a minute). A reading within TickLateness ms after a
// period's start is early for it: that period's wake-up is still due.
int MsToNextBoundary(const QDateTime &now, int periodMs);
inline int MsToNextTick(const QDateTime &now) { return MsToNextBoundary(now, 1000); }

// The start of the wall-clock second `time` lies in.
QDateTime WholeSecond(const QDateTime &time);

// The second of the wall clock a reading lies in, counted from the epoch. Read from the UTC
// side: arithmetic on a local date-time asks the C library for the zone each time, which
// stats the zone file, and the tick compares seconds twice a second.
qint64 EpochSecond(const ClockReading &reading);

// The local seconds a late tick passed over: those strictly between the previous tick's
// reading and this one's, oldest first, so that the triggers of each still run once. None
// when the clock went back, stood still, or jumped forward by more than `limit` seconds,
// which is a change of the clock rather than a late tick.
QList<QDateTime> SkippedSeconds(const ClockReading &previous, const ClockReading &now,
                                int limit = 60);

// How far the wall clock and the boot-time counter (TimeSource::tickCount, which counts time
// asleep) may disagree over the same interval while the time between still counts as passed.
inline constexpr int PaceTolerance = 2000; // ms

// Whether the wall clock went from one reading to the next as the boot-time counter did
// (`previousCount`, `nowCount` taken with the readings): the time between truly passed, as
// over a late tick, a program held up or a machine asleep, rather than the clock being set.
bool ClockKeptPace(const ClockReading &previous, quint32 previousCount, const ClockReading &now,
                   quint32 nowCount);

// The local seconds a tick after a long gap (a sleep) stands for, oldest first: of the seconds
// strictly between the two readings, the last that sets the calendar and tests the hourly
// synchronisation (the last hh:00:01, or the last second 1 of a minute when no hour began) and
// the last 23:59:59. However long the gap, each trigger runs once; none whose own second is
// the current one, which the tick runs itself.
QList<QDateTime> SleptSeconds(const ClockReading &previous, const ClockReading &now);

// The passed-over seconds whose triggers a tick still runs: those of a late tick
// (SkippedSeconds, up to `limit` seconds); after a longer gap that the boot-time counter saw
// pass too, those of a sleep (SleptSeconds); none after a gap that it did not see, a change of
// the clock.
QList<QDateTime> PassedSeconds(const ClockReading &previous, quint32 previousCount,
                               const ClockReading &now, quint32 nowCount, int limit = 60);
