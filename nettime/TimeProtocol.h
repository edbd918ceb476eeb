#pragma once

#include "nettime/TimeReading.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>

// The arithmetic of one Time Protocol exchange: what the server's four bytes mean, how the
// round trip corrects them, and how far off the PC clock was.

// The server's count of seconds since 1900, when the reply counts: exactly four bytes,
// most significant first, not all zero.
std::optional<quint32> DecodeTimeReply(const QByteArray &reply);

// Half the time the receive took, from two readings of the wrapping millisecond counter.
quint32 HalfRoundTrip(quint32 ticksBefore, quint32 ticksAfter);

// The server's count as a full instant in seconds since 1900. The 32-bit count wraps on
// 7 February 2036, so it is read in the era that lies nearest the PC clock.
qint64 ServerSecondsSince1900(quint32 count, qint64 pcSecondsSince1970);

// The reply against the PC clock read just after it, in whole seconds: the protocol knows
// no finer time. Only whole seconds of latency count. `pcSubsecondNs`, the part of a second
// the PC clock read beyond `pcSecondsSince1970`, places the whole seconds when the clock is
// set a moment later (TrueTimeMs).
TimeReading ReadServerTime(quint32 count, quint32 latencyMs, qint64 pcSecondsSince1970,
                           qint64 pcSubsecondNs = 0);
