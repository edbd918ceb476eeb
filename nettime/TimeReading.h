#pragma once

#include "nettime/DriftStatistics.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// What a server's answer says of the PC clock, whichever protocol brought it: the model the
// exchange's loop, the drift figure, the window and the texts share.

// Seconds from 1900-01-01 00:00:00 to 1970-01-01 00:00:00 UTC (25567 days): both protocols
// count from 1900.
inline constexpr qint64 SecondsFrom1900To1970 = 2208988800LL;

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
    qint64 correctTime = 0;     // seconds since 1970 UTC: the true time as the reply came in
    qint32 error = 0;           // correctTime - PC clock in seconds; positive when the PC was behind
    quint32 latencyMs = 0;      // half the round trip
    // The same to the millisecond, and how far the PC clock's reading is to be moved: as
    // finely as the protocol knows them.
    qint64 correctTimeMs = 0;
    qint64 errorMs = 0;
    qint64 offsetNs = 0;        // server minus PC clock
    qint64 resolutionMs = 1000; // 1000: whole seconds (the Time Protocol); 1: milliseconds
    // SNTP only: the figures of the reply, for display.
    std::optional<SntpFigures> sntp;

    // Whether the error means something beside whole seconds.
    bool knowsMilliseconds() const { return resolutionMs < 1000; }
};

// The true time when the PC clock reads `pcNowNs`, as finely as the reading knows it: the
// clock is set to this a moment after the reply.
qint64 TrueTimeMs(const TimeReading &reading, qint64 pcNowNs);
// The true time `elapsedMs` after the reply came in, as finely as the reading knows it.
qint64 TrueTimeAfterMs(const TimeReading &reading, qint64 elapsedMs);

// Adds one error to the drift figure, the mean of the errors measured so far: with n the
// count before it grows, (figure * (n - 1) + error) / n, then one more hit. Statistics that
// cannot go on (a stored count below 1, the count at its limit, a figure that is not a
// number) start afresh first.
void AddDriftSampleMs(DriftStatistics &drift, qint64 errorMs);
