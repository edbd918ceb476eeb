#pragma once

#include "base/ClockSetter.h"
#include "nettime/KissOfDeath.h"
#include "nettime/Sntp.h"
#include "nettime/TimeProtocol.h"

#include <QString>

// The texts of an SNTP exchange, and the plain words for what went wrong with either
// protocol: each failure says what happened and what the user can do about it. Names and
// codes from outside are arguments, never part of a format.

// While an SNTP request is out.
QString SntpAskingText(const QString &hostName, quint16 port);

// The name did not resolve: for both protocols; `winsockError` says how.
QString NameNotResolvedText(const QString &hostName, qint32 winsockError);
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

// The Time Protocol's failures in plain words, for the page; the status bar keeps its own
// texts. `winsockError` is the connect's or the receive's error.
QString TimeProtocolConnectNote(const QString &hostName, quint16 port, qint32 winsockError);
QString TimeProtocolReceiveNote(const QString &hostName, quint16 port, qint32 winsockError);
QString TimeProtocolNoTimeNote(const QString &hostName);

// The line of NTP figures under the results: "Offset +2.503 ms  Delay 0.254 ms  Stratum 8
// Ref 127.127.1.1"; for a Time Protocol reading, what that protocol cannot tell.
QString SntpDetailsText(const TimeReading &reading);

// What the page says of the system's time service; empty when it does not keep the clock.
QString TimeServiceText(const TimeServiceState &state);

// The question before a step against the system's time service, and the status bar's
// account when the clock was left because of it.
QString ServiceStepQuestionText(const QString &hostName, const TimeReading &reading);
QString ServiceStepSkippedText(const QString &hostName, const TimeReading &reading);
QString ServiceStepDeclinedText(const QString &hostName, const TimeReading &reading);

// The PC's error as the page and the texts give it: milliseconds for SNTP while they mean
// something next to the seconds ("2.503"), whole seconds for the Time Protocol ("2").
QString ErrorSecondsText(const TimeReading &reading);
// The same without its sign, for "... s ahead of the PC clock".
QString StepSizeText(const TimeReading &reading);
// Whether the PC is behind the server: by the milliseconds for SNTP.
bool PcBehind(const TimeReading &reading);
