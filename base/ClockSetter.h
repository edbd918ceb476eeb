#pragma once

#include <QtGlobal>

// What the system's own time service says of the PC clock (systemd's timedated: its
// properties "NTP" and "NTPSynchronized").
struct TimeServiceState {
    bool known = false;        // the service answered
    bool ntp = false;          // a time daemon (systemd-timesyncd, chrony, ntpd) is enabled
    bool synchronised = false; // the kernel counts the clock as synchronised by one

    // A daemon keeps the clock: stepping it from here would fight that daemon.
    bool keepsClock() const { return known && (ntp || synchronised); }
};

// Sets the PC clock after a successful synchronisation. Called from the synchronisation's
// worker thread, so implementations must be safe to call from any thread.
class ClockSetter
{
public:
    virtual ~ClockSetter() = default;

    // Sets the clock to this instant, to the millisecond. A refusal (no right to set the
    // clock, the time service declining) is silent: the caller learns nothing of it.
    virtual void setClockMs(qint64 msSince1970) = 0;

    // The same for a whole second, with 0 ms: all the Time Protocol knows.
    void setClock(qint64 secondsSince1970) { setClockMs(secondsSince1970 * 1000); }

    // Whether a daemon of the system keeps the clock. A setter that cannot tell says it
    // does not know, and nothing holds it back.
    virtual TimeServiceState timeService() const { return {}; }
};
