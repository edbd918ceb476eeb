#pragma once

#include "nettime/ServerEntry.h"
#include "nettime/SntpQuery.h"
#include "nettime/SynchThread.h"
#include "nettime/TimeProtocolQuery.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

// Runs exchanges on a thread of their own and hands each of their window changes to the
// thread this object lives on as a signal, in the exchange's order. Its owner starts one
// exchange at a time. The queries of both protocols are built once, with their ports, and
// live as long as the worker: what servers said of themselves (a Kiss-o'-Death) lasts the
// run.
class SynchWorker : public QObject
{
    Q_OBJECT
public:
    SynchWorker(const TimeSource &clock, ClockSetter *clockSetter, ServerPorts ports,
                SocketTimeouts timeouts = {}, QObject *parent = nullptr);
    // Cancels a running exchange and waits for its thread, which ends at once.
    ~SynchWorker() override;

    // Starts an exchange and returns at once; false when no thread could be started.
    bool start(const SynchRequest &request, bool setPCClock);

    // Follows the window's "Set PC Clock" box while an exchange runs.
    void setSetPCClock(bool on) { m_setPCClock.store(on); }

signals:
    void status(const QString &text);
    void begun();
    void selectHost(int index);
    void succeeded(const QString &hostName, const TimeReading &reading, ClockStep step);
    void ended();
    void failure(const QString &words);
    void timeService(const TimeServiceState &state);

private:
    class Relay;

    const TimeSource &m_clock;
    ClockSetter *m_clockSetter;
    std::atomic<bool> m_setPCClock{false};
    CancelSignal m_cancel;
    TimeProtocolQuery m_timeProtocol;
    SntpQuery m_sntp;
    TimeQueries m_queries;
    std::thread m_thread;
};
