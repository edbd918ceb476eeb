#pragma once

#include "nettime/Sntp.h"

#include <QByteArray>

// Packets as a server would send them, field by field, for tests of what the client makes of
// them: any field may be wrong on purpose.
QByteArray EncodeSntpPacket(const SntpPacket &packet);

// The transmit timestamp of a client's request (the originate timestamp of its answer).
NtpTimestamp RequestTransmit(const QByteArray &request);

// A good server's answer: leap 0, version 4, mode 4, stratum 2 from 192.0.2.1, sent back with
// the request's transmit timestamp, received and sent at `serverNs` (nanoseconds since 1970
// on the server's clock). Change what a test needs before encoding.
SntpPacket GoodReply(NtpTimestamp originate, qint64 serverNs);

// Four letters as a reference id or kiss code.
quint32 FourLetters(const char (&letters)[5]);
