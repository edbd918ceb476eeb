#pragma once

#include <QtGlobal>

// What becomes of the PC clock after a reply, whichever protocol brought it.

// Who started an exchange: the user ("Synch Now", the tool bar's button) or one of the
// automatic synchronisations (at start-up, hourly, daily).
enum class SynchOrigin { User, Automatic };

// The largest step, in seconds either way, a reply may move the PC clock by unasked. It is
// ntpd's panic threshold: a server that far from a clock that was running is more likely
// wrong than the clock (a reply of four 0xFF bytes reads as February 2036).
inline constexpr qint64 MaxUnaskedClockStep = 1000;

enum class ClockStep {
    Leave, // setting the clock is not wanted, or there is no way to set it
    Set,   // set at once
    Ask,   // a large step the user asked for: set only once they agree
    Skip,  // a large step an automatic synchronisation came upon: not set, and said so
    // The system's own time service keeps the clock (see TimeServiceState): Meridane
    // measures, and steps the clock against the service only when the user says so.
    AskBesideService, // the user asked for the exchange: set only once they agree
    MeasureOnly,      // an automatic synchronisation: not set, and said so
};

// `stepMs` is the reading's error (server minus PC clock); `setPCClock` whether the clock
// may be set at all. While the system's time service keeps the clock, a step is never taken
// unasked, however small.
ClockStep DecideClockStepMs(qint64 stepMs, bool setPCClock, SynchOrigin origin,
                            bool serviceKeepsClock);
