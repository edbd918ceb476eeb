#include "nettime/Sntp.h"

#include "nettime/TimeProtocol.h"

#include <algorithm>
#include <limits>

namespace {
constexpr qint64 nsPerSecond = 1000000000;

quint32 bigEndian32(QByteArrayView bytes, int at)
{
    const auto byte = [&bytes, at](int i) { return quint32(quint8(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

quint64 bigEndian64(QByteArrayView bytes, int at)
{
    return quint64(bigEndian32(bytes, at)) << 32 | bigEndian32(bytes, at + 4);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool printable(quint8 c)
{
    return c >= 0x20 && c < 0x7F;
}
} // namespace

NtpTimestamp NtpFromUnixNs(qint64 unixNs)
{
    const qint64 seconds = floorDiv(unixNs, nsPerSecond);
    const quint64 ns = quint64(unixNs - seconds * nsPerSecond); // 0 .. 999999999
    const quint32 count = quint32(quint64(seconds + SecondsFrom1900To1970));
    const quint32 fraction = quint32((ns << 32) / quint64(nsPerSecond));
    return quint64(count) << 32 | fraction;
}

qint64 UnixNsFromNtp(NtpTimestamp stamp, qint64 nearNs)
{
    // The era is chosen on whole seconds, as the Time Protocol's count is; the fraction
    // never moves an instant across an era.
    const qint64 since1900 =
        ServerSecondsSince1900(quint32(stamp >> 32), floorDiv(nearNs, nsPerSecond));
    const quint64 fraction = stamp & 0xFFFFFFFFu;
    const qint64 ns = qint64((fraction * quint64(nsPerSecond) + (quint64(1) << 31)) >> 32);
    return (since1900 - SecondsFrom1900To1970) * nsPerSecond + ns;
}

NtpTimestamp WithNonce(NtpTimestamp stamp, quint16 random)
{
    return (stamp & ~NtpTimestamp(0xFFFF)) | random;
}

QByteArray MakeSntpRequest(NtpTimestamp transmit)
{
    QByteArray packet(SntpPacketSize, '\0');
    packet[0] = char(0 << 6 | 4 << 3 | 3); // no leap warning, version 4, client
    for (int i = 0; i < 8; ++i)
        packet[40 + i] = char(quint8(transmit >> (56 - 8 * i)));
    return packet;
}

bool ParseSntpPacket(QByteArrayView bytes, SntpPacket &packet)
{
    if (bytes.size() < SntpPacketSize)
        return false;
    const quint8 first = quint8(bytes[0]);
    packet.leap = first >> 6;
    packet.version = (first >> 3) & 7;
    packet.mode = first & 7;
    packet.stratum = quint8(bytes[1]);
    packet.poll = qint8(bytes[2]);
    packet.precision = qint8(bytes[3]);
    packet.rootDelay = bigEndian32(bytes, 4);
    packet.rootDispersion = bigEndian32(bytes, 8);
    packet.referenceId = bigEndian32(bytes, 12);
    packet.reference = bigEndian64(bytes, 16);
    packet.originate = bigEndian64(bytes, 24);
    packet.receive = bigEndian64(bytes, 32);
    packet.transmit = bigEndian64(bytes, 40);
    return true;
}

SntpResult ReadSntpReply(QByteArrayView bytes, NtpTimestamp sent, qint64 t1Ns, qint64 t4Ns)
{
    SntpResult result;
    SntpPacket &p = result.packet;
    if (!ParseSntpPacket(bytes, p))
        result.refusal = SntpRefusal::Short;
    else if (p.mode != 4)
        result.refusal = SntpRefusal::Mode;
    else if (p.version != 3 && p.version != 4)
        result.refusal = SntpRefusal::Version;
    // Before the kiss code is believed: a forged Kiss-o'-Death must not silence a server.
    else if (p.originate != sent)
        result.refusal = SntpRefusal::NotOurRequest;
    else if (p.stratum == 0)
        result.refusal = SntpRefusal::KissOfDeath;
    else if (p.leap == 3 || p.stratum > 15)
        result.refusal = SntpRefusal::Unsynchronised;
    else if (p.transmit == 0)
        result.refusal = SntpRefusal::NoTransmitTime;
    if (result.refusal != SntpRefusal::None)
        return result;

    // Each of the server's stamps in the era nearest our own reading of that moment.
    const qint64 t2 = UnixNsFromNtp(p.receive, t1Ns);
    const qint64 t3 = UnixNsFromNtp(p.transmit, t4Ns);
    SntpMeasurement &m = result.measurement;
    // Halved apart: each difference stays far inside 64 bits even when the server is a
    // whole era away.
    m.offsetNs = (t2 - t1Ns) / 2 + (t3 - t4Ns) / 2;
    m.delayNs = (t4Ns - t1Ns) - (t3 - t2);
    m.serverNs = t3;
    m.correctNs = t4Ns + m.offsetNs;
    return result;
}

QString KissCode(quint32 referenceId)
{
    QString code;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const quint8 c = quint8(referenceId >> shift);
        if (c == 0)
            break;
        code += printable(c) ? QChar(QLatin1Char(char(c))) : QChar(QLatin1Char('?'));
    }
    return code;
}

QString ReferenceIdText(quint32 referenceId, int stratum)
{
    if (stratum <= 1)
        return KissCode(referenceId);
    return QStringLiteral("%1.%2.%3.%4")
        .arg(referenceId >> 24)
        .arg((referenceId >> 16) & 0xFF)
        .arg((referenceId >> 8) & 0xFF)
        .arg(referenceId & 0xFF);
}

qint64 RoundedMs(qint64 ns)
{
    return ns >= 0 ? (ns + 500000) / 1000000 : -((-ns + 500000) / 1000000);
}

TimeReading SntpTimeReading(const SntpResult &accepted)
{
    const SntpMeasurement &m = accepted.measurement;
    TimeReading reading;
    reading.serverSince1900 = floorDiv(m.serverNs, nsPerSecond) + SecondsFrom1900To1970;
    reading.correctTimeMs = floorDiv(m.correctNs + 500000, 1000000);
    reading.correctTime = floorDiv(reading.correctTimeMs, 1000);
    reading.errorMs = RoundedMs(m.offsetNs);
    reading.offsetNs = m.offsetNs;
    reading.resolutionMs = 1;
    const qint64 errorSeconds = reading.errorMs >= 0 ? (reading.errorMs + 500) / 1000
                                                     : -((-reading.errorMs + 500) / 1000);
    constexpr qint64 low = std::numeric_limits<qint32>::min();
    constexpr qint64 high = std::numeric_limits<qint32>::max();
    reading.error = qint32(std::clamp(errorSeconds, low, high));
    // A delay below zero is the two clocks' rounding, not time spent on the way.
    const qint64 latencyMs = RoundedMs(std::max<qint64>(m.delayNs, 0) / 2);
    reading.latencyMs = quint32(std::min<qint64>(latencyMs, std::numeric_limits<quint32>::max()));
    reading.sntp = SntpFigures{m.offsetNs, m.delayNs, accepted.packet.stratum,
                               ReferenceIdText(accepted.packet.referenceId,
                                               accepted.packet.stratum)};
    return reading;
}
