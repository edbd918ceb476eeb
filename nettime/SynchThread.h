#pragma once

#include "base/ClockSetter.h"
#include "nettime/ClockStep.h"
#include "nettime/ServerEntry.h"
#include "nettime/TimeQuery.h"
#include "nettime/TimeReading.h"

#include <QList>
#include <QString>
#include <atomic>

class Cancellation;
class TimeSource;

// What one exchange works on, handed over when it starts: the server list as it stood and
// the position of its selection (-1 for none).
struct SynchRequest {
    QList<ServerEntry> servers;
    int selected = -1;
    SynchOrigin origin = SynchOrigin::User; // decides what becomes of a large step
};

// Everything an exchange changes in the window, in the order it happens.
class SynchEvents
{
public:
    virtual ~SynchEvents() = default;
    virtual void status(const QString &text) = 0;
    // The servers are being asked, from now until ended(): the window shows it.
    virtual void begun() = 0;
    virtual void selectHost(int index) = 0;
    // After the clock has been set (when `step` is Set) and before anything else is shown.
    // Any other step leaves the clock as it was: Ask leaves the question to the window.
    virtual void succeeded(const QString &hostName, const TimeReading &reading, ClockStep step) = 0;
    virtual void ended() = 0;
    // What went wrong with a server, in words the user can act on; the status bar's text
    // comes first, through status().
    virtual void failure(const QString &) {}
    // What the system's time service said when the reply came in, before succeeded().
    virtual void timeService(const TimeServiceState &) {}
};

// The readings and rights an exchange uses while it runs.
struct SynchContext {
    const TimeSource &clock;
    ClockSetter *clockSetter = nullptr;            // none: the clock is never set
    const std::atomic<bool> *setPCClock = nullptr; // read when the reply is in
    const Cancellation *cancel = nullptr;
};

// After a failed server: the entry to try next, or none when the exchange gives up. The
// selection to leave behind is `select` either way (-1 for none).
struct NextServerStep {
    bool tryNext = false;
    int select = -1;
};
NextServerStep NextServer(int selected, int count);

// One exchange, blocking: asks the selected server and each later one, each by its
// protocol's query, until a server answers, a server answers without a time, or the list
// ends. Stops early, reporting nothing more, when the exchange is cancelled. A protocol
// without a query is asked as the Time Protocol.
void SynchThread(const SynchRequest &request, const TimeQueries &queries,
                 const SynchContext &context, SynchEvents &events);
