#pragma once

#include "nettime/KissOfDeath.h"
#include "nettime/Sntp.h"
#include "nettime/TimeReading.h"

#include <QString>

// The texts of an SNTP exchange: each failure says what happened and what the user can do
// about it, and the NTP figures of an answer. Names and codes from outside are arguments,
// never part of a format.

// While an SNTP request is out.
QString SntpAskingText(const QString &hostName, quint16 port);

// No socket, or the request could not be sent (no network, no route).
QString SntpSendFailedText(const QString &hostName, quint16 port, qint32 winsockError);
// No reply within the time-out.
QString SntpNoAnswerText(const QString &hostName, quint16 port, qint64 waitedMs);
// The host said nothing listens on the port (ICMP port unreachable).
QString SntpPortClosedText(const QString &hostName, quint16 port);
// Any other failure of the receive.
QString SntpReceiveFailedText(const QString &hostName, qint32 winsockError);
// A reply that does not count, for each reason but the Kiss-o'-Death.
QString SntpRefusedReplyText(const QString &hostName, const SntpResult &result);
// A Kiss-o'-Death, and what becomes of the server for the rest of the run.
QString KissOfDeathText(const QString &hostName, const QString &code, int pollExponent);
// A server passed over because of an earlier Kiss-o'-Death.
QString KissHeldText(const QString &hostName, const KissMemory::Hold &hold);

// The line of NTP figures under the results: "Offset +2.503 ms  Delay 0.254 ms  Stratum 8
// Ref 127.127.1.1"; empty for a reading without them.
QString SntpDetailsText(const TimeReading &reading);
// Half the round trip, to the tenth of a millisecond: "0.1 mSec".
QString SntpLatencyText(const SntpFigures &figures);
