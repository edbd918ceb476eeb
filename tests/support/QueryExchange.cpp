#include "QueryExchange.h"

using namespace std::chrono_literals;

// The PC clock the queries read: the fake, or whatever one exchange puts in its place.
class QueryExchange::Clock final : public TimeSource
{
public:
    explicit Clock(const TimeSource &fallback) : m_fallback(fallback) {}
    ClockReading now() const override { return source().now(); }
    quint32 tickCount() const override { return source().tickCount(); }
    qint64 utcNowNs() const override { return source().utcNowNs(); }

    const TimeSource *current = nullptr;

private:
    const TimeSource &source() const { return current ? *current : m_fallback; }
    const TimeSource &m_fallback;
};

QueryExchange::QueryExchange() : m_clock(std::make_unique<Clock>(pc))
{
    pc.utc = QDateTime::fromSecsSinceEpoch(946684800, Qt::UTC); // 2000-01-01
}

QueryExchange::~QueryExchange() = default;

SynchRecorder QueryExchange::run(const QList<ServerEntry> &servers, int selected,
                                 ServerPorts ports, SynchOrigin origin, const TimeSource *clock)
{
    const SocketTimeouts timeouts{2000ms, 300ms, 300ms};
    if (!m_timeProtocol || ports.time != m_ports.time || ports.ntp != m_ports.ntp) {
        m_ports = ports;
        m_timeProtocol = std::make_unique<TimeProtocolQuery>(*m_clock, ports.time, timeouts, nullptr);
        m_sntp = std::make_unique<SntpQuery>(*m_clock, ports.ntp, timeouts, nullptr);
    }
    m_clock->current = clock;
    const TimeQueries queries{{ServerProtocol::Time, m_timeProtocol.get()},
                              {ServerProtocol::Sntp, m_sntp.get()}};
    const SynchContext context{*m_clock, &setter, &setPCClock, nullptr};
    SynchRecorder recorder;
    SynchThread({servers, selected, origin}, queries, context, recorder);
    m_clock->current = nullptr;
    return recorder;
}

const KissMemory &QueryExchange::kisses() const
{
    static const KissMemory none;
    return m_sntp ? m_sntp->kisses() : none;
}

QList<ServerEntry> ServersOf(const QStringList &hosts, ServerProtocol protocol)
{
    QList<ServerEntry> servers;
    for (const QString &host : hosts)
        servers.append({host, protocol});
    return servers;
}
