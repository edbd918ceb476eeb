#include "SntpPackets.h"

namespace {
void put32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(quint8(value >> (24 - 8 * i)));
}
void put64(QByteArray &bytes, int at, quint64 value)
{
    put32(bytes, at, quint32(value >> 32));
    put32(bytes, at + 4, quint32(value));
}
} // namespace

QByteArray EncodeSntpPacket(const SntpPacket &p)
{
    QByteArray bytes(SntpPacketSize, '\0');
    bytes[0] = char(quint8((p.leap & 3) << 6 | (p.version & 7) << 3 | (p.mode & 7)));
    bytes[1] = char(quint8(p.stratum));
    bytes[2] = char(qint8(p.poll));
    bytes[3] = char(qint8(p.precision));
    put32(bytes, 4, p.rootDelay);
    put32(bytes, 8, p.rootDispersion);
    put32(bytes, 12, p.referenceId);
    put64(bytes, 16, p.reference);
    put64(bytes, 24, p.originate);
    put64(bytes, 32, p.receive);
    put64(bytes, 40, p.transmit);
    return bytes;
}

NtpTimestamp RequestTransmit(const QByteArray &request)
{
    SntpPacket packet;
    return ParseSntpPacket(request, packet) ? packet.transmit : 0;
}

SntpPacket GoodReply(NtpTimestamp originate, qint64 serverNs)
{
    SntpPacket p;
    p.leap = 0;
    p.version = 4;
    p.mode = 4;
    p.stratum = 2;
    p.poll = 6;
    p.precision = -20;
    p.referenceId = 0xC0000201; // 192.0.2.1
    p.reference = NtpFromUnixNs(serverNs - 16000000000LL);
    p.originate = originate;
    p.receive = NtpFromUnixNs(serverNs);
    p.transmit = NtpFromUnixNs(serverNs);
    return p;
}

quint32 FourLetters(const char (&letters)[5])
{
    return quint32(quint8(letters[0])) << 24 | quint32(quint8(letters[1])) << 16 |
           quint32(quint8(letters[2])) << 8 | quint32(quint8(letters[3]));
}
