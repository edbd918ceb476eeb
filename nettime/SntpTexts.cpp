#include "nettime/SntpTexts.h"

#include "base/CFormat.h"
#include "base/WinsockErrors.h"

namespace
{
QString offsetText(qint64 offsetNs)
{
    constexpr qint64 largestInMs = qint64(10000000) * 1000000; // 10^7 ms, under three hours
    if (offsetNs > -largestInMs && offsetNs < largestInMs)
        return cformat("%+.3f ms", double(offsetNs) / 1e6);
    return cformat("%+lld s", offsetNs / 1000000000);
}
} // namespace

QString SntpAskingText(const QString &hostName, quint16 port)
{
    return cformat("Asking %s by SNTP (UDP port %d)", Utf8(hostName).constData(), int(port));
}

QString SntpSendFailedText(const QString &hostName, quint16 port, qint32 winsockError)
{
    return cformat("Cannot send to %s on UDP port %d (%s): is the network up?",
                   Utf8(hostName).constData(), int(port),
                   Utf8(WinsockErrorText(winsockError)).constData());
}

QString SntpNoAnswerText(const QString &hostName, quint16 port, qint64 waitedMs)
{
    return cformat("No answer from %s on UDP port %d within %lld s: is NTP blocked by a "
                   "firewall?",
                   Utf8(hostName).constData(), int(port), (waitedMs + 999) / 1000);
}

QString SntpPortClosedText(const QString &hostName, quint16 port)
{
    return cformat("%s does not answer NTP: UDP port %d is closed there. Choose another "
                   "server, or mark this one Time Protocol in the server list.",
                   Utf8(hostName).constData(), int(port));
}

QString SntpReceiveFailedText(const QString &hostName, qint32 winsockError)
{
    return cformat("The answer from %s could not be read (%s).", Utf8(hostName).constData(),
                   Utf8(WinsockErrorText(winsockError)).constData());
}

QString SntpRefusedReplyText(const QString &hostName, const SntpResult &result)
{
    const QByteArray host = Utf8(hostName);
    const SntpPacket &p = result.packet;
    switch (result.refusal) {
    case SntpRefusal::None:
        break;
    case SntpRefusal::Short:
        return cformat("The reply from %s is no NTP reply: fewer than 48 bytes.", host.constData());
    case SntpRefusal::Mode:
        return cformat("The reply from %s is not a server's reply (NTP mode %d, not 4).",
                       host.constData(), p.mode);
    case SntpRefusal::Version:
        return cformat("The reply from %s is NTP version %d, which Meridane does not read "
                       "(only 3 and 4).",
                       host.constData(), p.version);
    case SntpRefusal::NotOurRequest:
        return cformat("The reply from %s does not answer Meridane's request (its originate "
                       "timestamp is not the one sent), so it was not believed.",
                       host.constData());
    case SntpRefusal::KissOfDeath:
        return KissOfDeathText(hostName, KissCode(p.referenceId), p.poll);
    case SntpRefusal::Unsynchronised:
        if (p.leap == 3)
            return cformat("%s has no time to give: its own clock is not synchronised (leap "
                           "indicator 3). Choose another server.",
                           host.constData());
        return cformat("%s has no time to give: its own clock is not synchronised (stratum "
                       "%d). Choose another server.",
                       host.constData(), p.stratum);
    case SntpRefusal::NoTransmitTime:
        return cformat("The reply from %s carries no time (its transmit timestamp is zero).",
                       host.constData());
    }
    return {};
}

QString KissOfDeathText(const QString &hostName, const QString &code, int pollExponent)
{
    const QByteArray host = Utf8(hostName);
    switch (AdviceForKiss(code)) {
    case KissAdvice::StopAsking:
        return cformat("%s refused to serve this PC (Kiss-o'-Death %s): it is not asked again "
                       "until Meridane starts afresh. Choose another server.",
                       host.constData(), Utf8(code).constData());
    case KissAdvice::BackOff:
        return cformat("%s asks to be asked less often (Kiss-o'-Death RATE): it is left alone "
                       "for %lld s.",
                       host.constData(), RateHoldMs(pollExponent) / 1000);
    case KissAdvice::TryLater:
        break;
    }
    return cformat("%s refused this request (Kiss-o'-Death %s); it may answer a later one.",
                   host.constData(), Utf8(code).constData());
}

QString KissHeldText(const QString &hostName, const KissMemory::Hold &hold)
{
    if (hold.forRun)
        return cformat("%s is not asked: it refused to serve this PC (Kiss-o'-Death %s) "
                       "earlier in this run.",
                       Utf8(hostName).constData(), Utf8(hold.code).constData());
    return cformat("%s is not asked for another %lld s: it asked to be asked less often "
                   "(Kiss-o'-Death %s).",
                   Utf8(hostName).constData(), (hold.leftMs + 999) / 1000,
                   Utf8(hold.code).constData());
}

QString SntpDetailsText(const TimeReading &reading)
{
    if (!reading.sntp)
        return {};
    const SntpFigures &f = *reading.sntp;
    return cformat("Offset %s  Delay %.3f ms  Stratum %d  Ref %s",
                   Utf8(offsetText(f.offsetNs)).constData(), double(f.delayNs) / 1e6, f.stratum,
                   Utf8(f.referenceId).constData());
}

QString SntpLatencyText(const SntpFigures &figures)
{
    // A delay below zero is the two clocks' rounding, not time spent on the way.
    return cformat("%.1f mSec", double(qMax<qint64>(figures.delayNs, 0)) / 2e6);
}
