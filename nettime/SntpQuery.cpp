#include "nettime/SntpQuery.h"

#include "base/TextLines.h"
#include "base/TimeSource.h"
#include "base/WinsockErrors.h"
#include "nettime/ExchangeTexts.h"
#include "nettime/Sntp.h"
#include "nettime/SntpTexts.h"

#include <QRandomGenerator>

SntpQuery::SntpQuery(const TimeSource &clock, quint16 port, SocketTimeouts timeouts,
                     const CancelSignal *cancel)
    : m_clock(clock), m_port(port), m_receiveTimeout(timeouts.receive), m_cancel(cancel),
      m_socket(port, timeouts, cancel)
{
}

QueryOutcome SntpQuery::ask(const QString &host, const QueryStatus &status)
{
    const auto cancelled = [this] { return m_cancel && m_cancel->isRaised(); };
    // SNTP's failures read the same in the status bar and on the page.
    const auto fail = [](const QString &words) { return QueryOutcome::failed(words, words); };

    if (const auto hold = m_kisses.held(host, m_clock.tickCount()))
        return fail(KissHeldText(host, *hold));
    const qint32 resolveError = m_socket.resolve(ToWindows1252(host));
    if (cancelled())
        return QueryOutcome::cancelled();
    if (resolveError != 0)
        return fail(NameNotResolvedText(host, resolveError));
    if (const qint32 openError = m_socket.open())
        return fail(SntpSendFailedText(host, m_port, openError));

    status(SntpAskingText(host, m_port));
    const qint64 t1 = m_clock.utcNowNs();
    const NtpTimestamp sent =
        WithNonce(NtpFromUnixNs(t1), quint16(QRandomGenerator::system()->generate()));
    if (const qint32 sendError = m_socket.send(MakeSntpRequest(sent)))
        return fail(SntpSendFailedText(host, m_port, sendError));

    // A reply that does not name our request is not the server's answer to it (a late
    // answer to an earlier one, or a forgery): it is passed over while the wait lasts.
    const auto deadline = std::chrono::steady_clock::now() + m_receiveTimeout;
    bool strayOnly = false;
    SntpResult result;
    for (;;) {
        const SntpSocket::Received received = m_socket.receive(deadline);
        const qint64 t4 = m_clock.utcNowNs();
        if (cancelled())
            return QueryOutcome::cancelled();
        if (received.error == Winsock::TimedOut) {
            if (strayOnly)
                return fail(SntpRefusedReplyText(host, result));
            return fail(SntpNoAnswerText(host, m_port, qint64(m_receiveTimeout.count())));
        }
        if (received.error == Winsock::ConnectionRefused)
            return fail(SntpPortClosedText(host, m_port));
        if (received.error != 0)
            return fail(SntpReceiveFailedText(host, received.error));
        result = ReadSntpReply(received.bytes, sent, t1, t4);
        if (result.refusal != SntpRefusal::NotOurRequest)
            break;
        strayOnly = true;
    }
    m_socket.close();

    if (result.refusal != SntpRefusal::None) {
        if (result.refusal == SntpRefusal::KissOfDeath)
            m_kisses.remember(host, KissCode(result.packet.referenceId), result.packet.poll,
                              m_clock.tickCount());
        return fail(SntpRefusedReplyText(host, result));
    }
    return QueryOutcome::answered(SntpTimeReading(result));
}
