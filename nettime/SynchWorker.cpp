#include "nettime/SynchWorker.h"

#include <QMetaObject>
#include <system_error>

// Hands each event of the worker thread to the worker object's own thread, in order.
class SynchWorker::Relay final : public SynchEvents
{
public:
    explicit Relay(SynchWorker *worker) : m_worker(worker) {}

    void status(const QString &text) override
    {
        post([text](SynchWorker *w) { emit w->status(text); });
    }
    void begun() override
    {
        post([](SynchWorker *w) { emit w->begun(); });
    }
    void selectHost(int index) override
    {
        post([index](SynchWorker *w) { emit w->selectHost(index); });
    }
    void succeeded(const QString &hostName, const TimeReading &reading, ClockStep step) override
    {
        post([hostName, reading, step](SynchWorker *w) {
            emit w->succeeded(hostName, reading, step);
        });
    }
    void failure(const QString &words) override
    {
        post([words](SynchWorker *w) { emit w->failure(words); });
    }
    void timeService(const TimeServiceState &state) override
    {
        post([state](SynchWorker *w) { emit w->timeService(state); });
    }
    void ended() override
    {
        post([](SynchWorker *w) {
            // The thread has nothing left to do but return.
            if (w->m_thread.joinable())
                w->m_thread.join();
            emit w->ended();
        });
    }

private:
    template <typename Step> void post(Step step)
    {
        SynchWorker *worker = m_worker;
        QMetaObject::invokeMethod(
            worker, [worker, step] { step(worker); }, Qt::QueuedConnection);
    }

    SynchWorker *m_worker;
};

SynchWorker::SynchWorker(const TimeSource &clock, ClockSetter *clockSetter, ServerPorts ports,
                         SocketTimeouts timeouts, QObject *parent)
    : QObject(parent), m_clock(clock), m_clockSetter(clockSetter),
      m_timeProtocol(clock, ports.time, timeouts, &m_cancel),
      m_sntp(clock, ports.ntp, timeouts, &m_cancel),
      m_queries{{ServerProtocol::Time, &m_timeProtocol}, {ServerProtocol::Sntp, &m_sntp}}
{
}

SynchWorker::~SynchWorker()
{
    m_cancel.raise();
    if (m_thread.joinable())
        m_thread.join();
}

bool SynchWorker::start(const SynchRequest &request, bool setPCClock)
{
    // The last exchange's thread has returned, or returns at once: its end was posted.
    if (m_thread.joinable())
        m_thread.join();
    m_setPCClock.store(setPCClock);
    try {
        m_thread = std::thread([this, request] {
            Relay relay(this);
            const SynchContext context{m_clock, m_clockSetter, &m_setPCClock, &m_cancel};
            SynchThread(request, m_queries, context, relay);
        });
    } catch (const std::system_error &) {
        return false; // no thread to be had: nothing started
    }
    return true;
}
