#include "nettime/SntpTexts.h"

#include "base/CFormat.h"
#include "base/WinsockErrors.h"
#include "nettime/SynchTexts.h"

namespace {
QByteArray bytes(const QString &text)
{
    return text.toUtf8();
}

// Milliseconds while they mean something beside the seconds; a clock off by weeks is
// shown in whole seconds, as the Time Protocol shows it.
constexpr qint64 largestErrorWithMs = 1000000000; // ms, about eleven and a half days

QString secondsText(const TimeReading &reading, bool magnitude)
{
    if (reading.sntp && reading.errorMs > -largestErrorWithMs &&
        reading.errorMs < largestErrorWithMs) {
        const qint64 ms = magnitude && reading.errorMs < 0 ? -reading.errorMs : reading.errorMs;
        return cformat("%.3f", double(ms) / 1000.0);
    }
    const qint64 seconds = magnitude && reading.error < 0 ? -qint64(reading.error) : reading.error;
    return cformat("%lld", seconds);
}

const char *direction(const TimeReading &reading)
{
    return PcBehind(reading) ? "ahead of" : "behind";
}

QString serviceState(const TimeServiceState &state)
{
    if (state.ntp)
        return state.synchronised ? QStringLiteral("NTP on, synchronised")
                                  : QStringLiteral("NTP on, not yet synchronised");
    return QStringLiteral("synchronised by a time daemon");
}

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
    return cformat("Asking %s by SNTP (UDP port %d)", bytes(hostName).constData(), int(port));
}

QString NameNotResolvedText(const QString &hostName, qint32 winsockError)
{
    if (hostName.isEmpty())
        return QStringLiteral("No server is chosen: pick one in the list.");
    return cformat("The name %s did not resolve (%s): check its spelling in the server list, "
                   "and that this PC can reach a name server.",
                   bytes(hostName).constData(), bytes(WinsockErrorText(winsockError)).constData());
}

QString SntpSendFailedText(const QString &hostName, quint16 port, qint32 winsockError)
{
    return cformat("Cannot send to %s on UDP port %d (%s): is the network up?",
                   bytes(hostName).constData(), int(port),
                   bytes(WinsockErrorText(winsockError)).constData());
}

QString SntpNoAnswerText(const QString &hostName, quint16 port, qint64 waitedMs)
{
    return cformat("No answer from %s on UDP port %d within %lld s: is NTP blocked by a "
                   "firewall?",
                   bytes(hostName).constData(), int(port), (waitedMs + 999) / 1000);
}

QString SntpPortClosedText(const QString &hostName, quint16 port)
{
    return cformat("%s does not answer NTP: UDP port %d is closed there. Choose another "
                   "server, or mark this one Time Protocol in the server list.",
                   bytes(hostName).constData(), int(port));
}

QString SntpReceiveFailedText(const QString &hostName, qint32 winsockError)
{
    return cformat("The answer from %s could not be read (%s).", bytes(hostName).constData(),
                   bytes(WinsockErrorText(winsockError)).constData());
}

QString SntpRefusedReplyText(const QString &hostName, const SntpResult &result)
{
    const QByteArray host = bytes(hostName);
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
    const QByteArray host = bytes(hostName);
    switch (AdviceForKiss(code)) {
    case KissAdvice::StopAsking:
        return cformat("%s refused to serve this PC (Kiss-o'-Death %s): it is not asked again "
                       "until Meridane starts afresh. Choose another server.",
                       host.constData(), bytes(code).constData());
    case KissAdvice::BackOff:
        return cformat("%s asks to be asked less often (Kiss-o'-Death RATE): it is left alone "
                       "for %lld s.",
                       host.constData(), RateHoldMs(pollExponent) / 1000);
    case KissAdvice::TryLater:
        break;
    }
    return cformat("%s refused this request (Kiss-o'-Death %s); it may answer a later one.",
                   host.constData(), bytes(code).constData());
}

QString KissHeldText(const QString &hostName, const KissMemory::Hold &hold)
{
    if (hold.forRun)
        return cformat("%s is not asked: it refused to serve this PC (Kiss-o'-Death %s) "
                       "earlier in this run.",
                       bytes(hostName).constData(), bytes(hold.code).constData());
    return cformat("%s is not asked for another %lld s: it asked to be asked less often "
                   "(Kiss-o'-Death %s).",
                   bytes(hostName).constData(), (hold.leftMs + 999) / 1000,
                   bytes(hold.code).constData());
}

QString TimeProtocolConnectNote(const QString &hostName, quint16 port, qint32 winsockError)
{
    const QByteArray host = bytes(hostName);
    if (winsockError == Winsock::ConnectionRefused)
        return cformat("%s does not speak the Time Protocol: the connection to TCP port %d was "
                       "refused. Choose another server, or mark this one SNTP in the server "
                       "list.",
                       host.constData(), int(port));
    if (winsockError == Winsock::TimedOut)
        return cformat("No answer from %s on TCP port %d: the server is down, or a firewall "
                       "blocks the port.",
                       host.constData(), int(port));
    return cformat("Cannot connect to %s on TCP port %d (%s): is the network up?",
                   host.constData(), int(port),
                   bytes(WinsockErrorText(winsockError)).constData());
}

QString TimeProtocolReceiveNote(const QString &hostName, quint16 port, qint32 winsockError)
{
    if (winsockError == Winsock::TimedOut)
        return cformat("%s took the connection on TCP port %d but sent no time: its time "
                       "service is probably not running.",
                       bytes(hostName).constData(), int(port));
    return cformat("%s broke off the connection on TCP port %d (%s).",
                   bytes(hostName).constData(), int(port),
                   bytes(WinsockErrorText(winsockError)).constData());
}

QString TimeProtocolNoTimeNote(const QString &hostName)
{
    return cformat("%s closed the connection without a time (four bytes): it may not be a "
                   "Time Protocol server.",
                   bytes(hostName).constData());
}

QString SntpDetailsText(const TimeReading &reading)
{
    if (!reading.sntp)
        return {};
    const SntpFigures &f = *reading.sntp;
    return cformat("Offset %s  Delay %.3f ms  Stratum %d  Ref %s",
                   bytes(offsetText(f.offsetNs)).constData(), double(f.delayNs) / 1e6, f.stratum,
                   bytes(f.referenceId).constData());
}

QString TimeServiceText(const TimeServiceState &state)
{
    if (!state.keepsClock())
        return {};
    return cformat("The system's time service keeps this clock (%s): Meridane measures, and "
                   "sets the clock only when you say so.",
                   bytes(serviceState(state)).constData());
}

QString ServiceStepQuestionText(const QString &hostName, const TimeReading &reading)
{
    QString text = cformat(
        "The time server %s is %s s %s the PC clock.\n\n"
        "The system's time service keeps this clock: a step from here works against it, and "
        "it may step or slew the clock back.",
        bytes(hostName).constData(), bytes(secondsText(reading, true)).constData(),
        direction(reading));
    if (reading.error > MaxUnaskedClockStep || reading.error < -MaxUnaskedClockStep)
        text += cformat(" A step of more than %lld s is also more often the server's fault than "
                        "the clock's.",
                        MaxUnaskedClockStep);
    return text + QStringLiteral(" Set the PC clock to the server's time anyway?");
}

QString ServiceStepSkippedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (measured only: the system's time service keeps the clock; the server's "
                   "time is %s s %s the PC clock)",
                   bytes(secondsText(reading, true)).constData(), direction(reading));
}

QString ServiceStepDeclinedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (not set: a step of %s s against the system's time service was declined)",
                   bytes(secondsText(reading, true)).constData());
}

QString ErrorSecondsText(const TimeReading &reading)
{
    return secondsText(reading, false);
}

QString StepSizeText(const TimeReading &reading)
{
    return secondsText(reading, true);
}

bool PcBehind(const TimeReading &reading)
{
    return (reading.sntp ? reading.errorMs : qint64(reading.error)) >= 0;
}
