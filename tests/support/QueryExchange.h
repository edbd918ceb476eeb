#pragma once

#include "FakeClockSetter.h"
#include "FakeTimeSource.h"
#include "SynchRecorder.h"
#include "nettime/SntpQuery.h"
#include "nettime/TimeProtocolQuery.h"

#include <memory>

// Exchanges run on the test's own thread against servers on 127.0.0.1, through the real
// query of each protocol, with a fake PC clock and clock setter and short time-outs. The
// queries are made on the ports of the first exchange and kept while the ports stay, so
// what an SNTP server said of itself (a Kiss-o'-Death) lasts from one exchange to the next.
class QueryExchange
{
public:
    QueryExchange();
    ~QueryExchange();

    // `clock`, when given, stands in for the fake PC clock during this exchange.
    SynchRecorder run(const QList<ServerEntry> &servers, int selected, ServerPorts ports,
                      SynchOrigin origin = SynchOrigin::User, const TimeSource *clock = nullptr);

    const KissMemory &kisses() const;

    FakeTimeSource pc;
    FakeClockSetter setter;
    std::atomic<bool> setPCClock{true};

private:
    class Clock;
    std::unique_ptr<Clock> m_clock;
    ServerPorts m_ports;
    std::unique_ptr<TimeProtocolQuery> m_timeProtocol;
    std::unique_ptr<SntpQuery> m_sntp;
};

// The same hosts, each asked by one protocol.
QList<ServerEntry> ServersOf(const QStringList &hosts, ServerProtocol protocol = ServerProtocol::Time);
