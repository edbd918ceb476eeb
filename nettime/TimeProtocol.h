#pragma once

#include "nettime/DriftStatistics.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The arithmetic of one Time Protocol exchange: what the server's four bytes mean, how the
// round trip corrects them, how far off the PC clock was, and which server comes next.

// Seconds from 1900-01-01 00:00:00 to 1970-01-01 00:00:00 UTC (25567 days).
inline constexpr qint64 SecondsFrom1900To1970 = 2208988800LL;

// The server's count of seconds since 1900, when the reply counts: exactly four bytes,
// most significant first, not all zero.
std::optional<quint32> DecodeTimeReply(const QByteArray &reply);

// Half the time the receive took, from two readings of the wrapping millisecond counter.
quint32 HalfRoundTrip(quint32 ticksBefore, quint32 ticksAfter);

// The server's count as a full instant in seconds since 1900. The 32-bit count wraps on
// 7 February 2036, so it is read in the era that lies nearest the PC clock.
qint64 ServerSecondsSince1900(quint32 count, qint64 pcSecondsSince1970);

// What an SNTP reply adds to a reading: the figures NTP tools show.
struct SntpFigures {
    qint64 offsetNs = 0; // server minus PC clock
    qint64 delayNs = 0;  // the round trip, without the server's own time
    int stratum = 0;
    QString referenceId; // "GPS", "127.127.1.1": see ReferenceIdText
};

// What one successful reply says, worked out against the PC clock read just after it.
struct TimeReading {
    qint64 serverSince1900 = 0; // the reply as a full instant, without the latency
    qint64 correctTime = 0;     // seconds since 1970 UTC: the reply plus whole seconds of latency
    qint32 error = 0;           // correctTime - PC clock; positive when the PC was behind
    quint32 latencyMs = 0;      // half the round trip of the receive
    // SNTP only: the true time to the millisecond (the Time Protocol knows whole seconds, and
    // leaves these at zero), and the figures of the reply.
    qint64 correctTimeMs = 0;
    qint64 errorMs = 0;
    std::optional<SntpFigures> sntp;
};
TimeReading ReadServerTime(quint32 count, quint32 latencyMs, qint64 pcSecondsSince1970);

// Who started an exchange: the user ("Synch Now", the tool bar's button) or one of the
// automatic synchronisations (at start-up, hourly, daily).
enum class SynchOrigin { User, Automatic };

// The largest step, in seconds either way, a reply may move the PC clock by unasked. It is
// ntpd's panic threshold: a server that far from a clock that was running is more likely
// wrong than the clock (a reply of four 0xFF bytes reads as February 2036).
inline constexpr qint64 MaxUnaskedClockStep = 1000;

// What becomes of the PC clock after a reply.
enum class ClockStep {
    Leave, // setting the clock is not wanted, or there is no way to set it
    Set,   // set at once
    Ask,   // a large step the user asked for: set only once they agree
    Skip,  // a large step an automatic synchronisation came upon: not set, and said so
    // The system's own time service keeps the clock (see TimeServiceState): Meridane
    // measures, and steps the clock against the service only when the user says so.
    AskBesideService, // the user asked for the exchange: set only once they agree
    MeasureOnly,      // an automatic synchronisation: not set, and said so
};
// `stepSeconds` is the reading's error (server minus PC clock); `setPCClock` whether the
// clock may be set at all.
ClockStep DecideClockStep(qint64 stepSeconds, bool setPCClock, SynchOrigin origin);
// The same to the millisecond, for both protocols, and with the system's time service in
// mind: while it keeps the clock, a step is never taken unasked, however small.
ClockStep DecideClockStepMs(qint64 stepMs, bool setPCClock, SynchOrigin origin,
                            bool serviceKeepsClock);

// Adds one error to the drift figure, the mean of the errors measured so far: with n the
// count before it grows, (figure * (n - 1) + error) / n, then one more hit. Statistics that
// cannot go on (a stored count below 1, the count at its limit, a figure that is not a
// number) start afresh first.
void AddDriftSample(DriftStatistics &drift, qint32 error);
// The same for an error known to the millisecond.
void AddDriftSampleMs(DriftStatistics &drift, qint64 errorMs);

// After a failed server: the entry to try next, or none when the exchange gives up. The
// selection to leave behind is `select` either way (-1 for none).
struct NextServerStep {
    bool tryNext = false;
    int select = -1;
};
NextServerStep NextServer(int selected, int count);
