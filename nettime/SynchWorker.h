#pragma once

#include "base/ClockSetter.h"
#include "nettime/ServerEntry.h"
#include "nettime/Sntp.h"
#include "nettime/TimeProtocol.h"
#include "platform/TimeProtocolSocket.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>

class KissMemory;
class TimeSource;

// What one exchange works on, handed over when it starts: the list as it stood and the
// position of its selection (-1 for none).
struct SynchRequest {
    QStringList hosts;
    int selected = -1;
    quint16 port = 37;
    SocketTimeouts timeouts;
    SynchOrigin origin = SynchOrigin::User; // decides what becomes of a large step
    // How each host is asked, by position; a host without one is a Time Protocol host.
    QList<ServerProtocol> protocols = {};
    quint16 ntpPort = NtpPort;
};

// Everything an exchange changes in the window, in the order it happens.
class SynchEvents
{
public:
    virtual ~SynchEvents() = default;
    virtual void status(const QString &text) = 0;
    virtual void trayAnimation(bool on) = 0;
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
    const CancelSignal *cancel = nullptr;
    KissMemory *kisses = nullptr; // SNTP servers that sent a Kiss-o'-Death; none: not kept
};

// One exchange, blocking: tries the selected server and each later one until a server
// answers, a server closes without a time, or the list ends. Stops early, reporting
// nothing more, when the exchange is cancelled.
void SynchThread(const SynchRequest &request, const SynchContext &context, SynchEvents &events);

// Runs exchanges on a thread of their own, one at a time, and hands each of their window
// changes to the thread this object lives on as a signal, in the exchange's order.
class SynchWorker : public QObject
{
    Q_OBJECT
public:
    SynchWorker(const TimeSource &clock, ClockSetter *clockSetter, quint16 port,
                SocketTimeouts timeouts = {}, QObject *parent = nullptr);
    // Cancels a running exchange and waits for its thread, which ends at once.
    ~SynchWorker() override;

    // Starts an exchange and returns at once; does nothing and returns false while one runs.
    bool start(const QStringList &hosts, int selected, bool setPCClock,
               SynchOrigin origin = SynchOrigin::User,
               const QList<ServerProtocol> &protocols = {});
    // The port SNTP servers are asked on; only tests change it.
    void setNtpPort(quint16 port) { m_ntpPort = port; }
    bool isRunning() const { return m_running; }

    // Follows the window's "Set PC Clock" box while an exchange runs.
    void setSetPCClock(bool on) { m_setPCClock.store(on); }

signals:
    void status(const QString &text);
    void trayAnimation(bool on);
    void selectHost(int index);
    void succeeded(const QString &hostName, const TimeReading &reading, ClockStep step);
    void ended();
    void failure(const QString &words);
    void timeService(const TimeServiceState &state);

private:
    class Relay;

    const TimeSource &m_clock;
    ClockSetter *m_clockSetter;
    quint16 m_port;
    SocketTimeouts m_timeouts;
    quint16 m_ntpPort = NtpPort;
    std::atomic<bool> m_setPCClock{false};
    // Kiss-o'-Death holds last for the run: the worker outlives every exchange.
    std::unique_ptr<KissMemory> m_kisses;
    CancelSignal m_cancel;
    bool m_running = false;
    std::thread m_thread;
};
