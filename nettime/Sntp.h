#pragma once

#include "nettime/ServerEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

struct TimeReading;

// The Simple Network Time Protocol as a client uses it (RFC 4330): one request, one reply,
// the four timestamps of the exchange, and the checks a reply must pass before its time
// counts. Plain arithmetic, no sockets.

// The header every NTP packet starts with; a reply may carry more (extensions, a MAC).
inline constexpr int SntpPacketSize = 48;

// NTP's 64-bit timestamp: seconds since 1900 in the high 32 bits, which wrap on
// 7 February 2036 06:28:16 UTC, and the fraction of a second in the low 32 bits.
using NtpTimestamp = quint64;

// An instant in nanoseconds since 1970 UTC as an NTP timestamp, in whatever era it falls.
NtpTimestamp NtpFromUnixNs(qint64 unixNs);
// An NTP timestamp as nanoseconds since 1970, read in the era that puts it nearest `nearNs`,
// our own clock: a server within 68 years of it is read right on either side of 2036.
qint64 UnixNsFromNtp(NtpTimestamp stamp, qint64 nearNs);

// Replaces the lowest 16 bits of a timestamp (15 microseconds, far below what the PC clock
// resolves) with random bits, so that a reply naming it can only come from whoever saw the
// request.
NtpTimestamp WithNonce(NtpTimestamp stamp, quint16 random);

// The client's request: leap indicator 0, version 4, mode 3 (client), every other field
// zero but the transmit timestamp, which the server sends back as the originate timestamp.
QByteArray MakeSntpRequest(NtpTimestamp transmit);

// The fields of a packet's header, as received.
struct SntpPacket {
    int leap = 0;      // 0-2 fine, 3: the server's clock is not synchronised
    int version = 0;
    int mode = 0;      // 4: server
    int stratum = 0;   // 0: Kiss-o'-Death, 1: primary, 2-15: secondary, 16: unsynchronised
    int poll = 0;      // log2 seconds; in a Kiss-o'-Death "RATE", the interval the server asks
    int precision = 0; // log2 seconds
    quint32 rootDelay = 0;
    quint32 rootDispersion = 0;
    quint32 referenceId = 0; // four ASCII letters at stratum 0 and 1, an IPv4 address above
    NtpTimestamp reference = 0;
    NtpTimestamp originate = 0; // our request's transmit timestamp, sent back
    NtpTimestamp receive = 0;   // T2: when the server took the request
    NtpTimestamp transmit = 0;  // T3: when the server sent the reply
};

// The header of a packet of at least 48 bytes; false for a shorter one.
bool ParseSntpPacket(QByteArrayView bytes, SntpPacket &packet);

// Why a reply does not count, each for its own reason.
enum class SntpRefusal {
    None,
    Short,          // fewer than 48 bytes
    Mode,           // not a server's reply (mode 4)
    Version,        // neither version 3 nor 4
    NotOurRequest,  // its originate timestamp is not our request's transmit timestamp
    KissOfDeath,    // stratum 0: the server tells us to go away, or to ask less often
    Unsynchronised, // leap indicator 3, or stratum 16 and above: the server has no time to give
    NoTransmitTime, // a transmit timestamp of zero
};

// What an accepted reply says against the PC clock.
struct SntpMeasurement {
    qint64 offsetNs = 0;    // server minus PC clock: ((T2 - T1) + (T3 - T4)) / 2
    qint64 delayNs = 0;     // the round trip without the server's own time: (T4 - T1) - (T3 - T2)
    qint64 serverNs = 0;    // T3 as nanoseconds since 1970
    qint64 correctNs = 0;   // the true time as the reply came in: T4 + offset
};

// The verdict on a reply to the request whose transmit timestamp was `sent`, made at our
// `t1Ns` and read at our `t4Ns` (nanoseconds since 1970 on the PC clock).
struct SntpResult {
    SntpRefusal refusal = SntpRefusal::None;
    SntpPacket packet;           // filled whenever 48 bytes came
    SntpMeasurement measurement; // filled when the reply counts
};
SntpResult ReadSntpReply(QByteArrayView bytes, NtpTimestamp sent, qint64 t1Ns, qint64 t4Ns);

// The Kiss-o'-Death code ("RATE", "DENY", "RSTR", ...) of a stratum 0 reply: the reference
// id's four letters, with anything that is not printable ASCII shown as '?'.
QString KissCode(quint32 referenceId);

// The reference id as NTP tools show it: the letters of a primary server's source
// ("GPS", "PPS") at stratum 0 and 1, the dotted IPv4 address of the upstream server above.
QString ReferenceIdText(quint32 referenceId, int stratum);

// An accepted reply as the page and the clock take it: the true time and the PC's error to
// the millisecond, the latency (half the delay), the server's time for the moon picture and
// the figures NTP tools show.
TimeReading SntpTimeReading(const SntpResult &accepted);

// Nanoseconds as whole milliseconds, rounded to the nearer, halves away from zero.
qint64 RoundedMs(qint64 ns);
