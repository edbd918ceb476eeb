#pragma once

#include "nettime/TimeQuery.h"
#include "platform/TimeProtocolSocket.h"

class TimeSource;

// Asks a server by the Time Protocol (RFC 868): a TCP connection to its port, and the four
// bytes it sends. Whole seconds; only whole seconds of the round trip correct them.
class TimeProtocolQuery final : public TimeQuery
{
public:
    TimeProtocolQuery(const TimeSource &clock, quint16 port, SocketTimeouts timeouts,
                      const CancelSignal *cancel);

    QueryOutcome ask(const QString &host, const QueryStatus &status) override;

private:
    const TimeSource &m_clock;
    quint16 m_port;
    const CancelSignal *m_cancel;
    TimeProtocolSocket m_socket;
};
