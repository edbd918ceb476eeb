#include "nettime/TimeProtocolQuery.h"

#include "base/TextLines.h"
#include "base/TimeSource.h"
#include "nettime/ExchangeTexts.h"
#include "nettime/TimeProtocol.h"
#include "nettime/TimeProtocolTexts.h"

TimeProtocolQuery::TimeProtocolQuery(const TimeSource &clock, quint16 port,
                                     SocketTimeouts timeouts, const CancelSignal *cancel)
    : m_clock(clock), m_port(port), m_cancel(cancel), m_socket(port, timeouts, cancel)
{
}

QueryOutcome TimeProtocolQuery::ask(const QString &host, const QueryStatus &status)
{
    const auto cancelled = [this] { return m_cancel && m_cancel->isRaised(); };

    const qint32 resolveError = m_socket.resolve(ToWindows1252(host));
    if (cancelled())
        return QueryOutcome::cancelled();
    if (resolveError != 0)
        return QueryOutcome::failed(ResolveFailedText(host, resolveError),
                                    NameNotResolvedText(host, resolveError));
    const qint32 connectError = m_socket.connectToServer();
    if (cancelled())
        return QueryOutcome::cancelled();
    if (connectError != 0)
        return QueryOutcome::failed(SocketFailedText(connectError),
                                    TimeProtocolConnectNote(host, m_port, connectError));

    status(QStringLiteral("Reading"));
    const quint32 ticksBefore = m_clock.tickCount();
    const TimeProtocolSocket::Received received = m_socket.receive();
    if (cancelled())
        return QueryOutcome::cancelled();
    if (received.error != 0) {
        m_socket.close();
        return QueryOutcome::failed(RecvFailedText(received.error),
                                    TimeProtocolReceiveNote(host, m_port, received.error));
    }
    const quint32 latency = HalfRoundTrip(ticksBefore, m_clock.tickCount());
    m_socket.close();

    const std::optional<quint32> count1900 = DecodeTimeReply(received.bytes);
    if (!count1900) // a server that answered without a time ends the exchange
        return QueryOutcome::failed(NoTimeText(host), TimeProtocolNoTimeNote(host), true);
    const qint64 pcNs = m_clock.utcNowNs();
    const qint64 pcSeconds = pcNs >= 0 ? pcNs / 1000000000 : -((-pcNs + 999999999) / 1000000000);
    return QueryOutcome::answered(
        ReadServerTime(*count1900, latency, pcSeconds, pcNs - pcSeconds * 1000000000));
}
