#pragma once

#include "nettime/KissOfDeath.h"
#include "nettime/TimeQuery.h"
#include "platform/SntpSocket.h"

class TimeSource;

// Asks a server by SNTP (RFC 4330): one request on UDP, the replies until one names it or
// the wait ends, and the four timestamps of the exchange. Servers that sent a Kiss-o'-Death
// are remembered for as long as this query lives, and held off as they asked.
class SntpQuery final : public TimeQuery
{
public:
    SntpQuery(const TimeSource &clock, quint16 port, SocketTimeouts timeouts,
              const CancelSignal *cancel);

    QueryOutcome ask(const QString &host, const QueryStatus &status) override;

    const KissMemory &kisses() const { return m_kisses; }

private:
    const TimeSource &m_clock;
    quint16 m_port;
    std::chrono::milliseconds m_receiveTimeout;
    const CancelSignal *m_cancel;
    SntpSocket m_socket;
    KissMemory m_kisses;
};
