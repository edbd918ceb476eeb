#include "nettime/TimeReading.h"

#include <cmath>
#include <limits>

namespace
{
qint64 floorDiv(qint64 a, qint64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Nanoseconds as milliseconds at the reading's resolution: whole seconds are cut, as a
// clock set to a second is; milliseconds are rounded to the nearer, halves away from zero.
qint64 atResolution(const TimeReading &reading, qint64 ns)
{
    if (reading.knowsMilliseconds())
        return ns >= 0 ? (ns + 500000) / 1000000 : -((-ns + 500000) / 1000000);
    return floorDiv(ns, 1000000000) * 1000;
}
} // namespace

qint64 TrueTimeMs(const TimeReading &reading, qint64 pcNowNs)
{
    return atResolution(reading, pcNowNs + reading.offsetNs);
}

qint64 TrueTimeAfterMs(const TimeReading &reading, qint64 elapsedMs)
{
    return atResolution(reading, (reading.correctTimeMs + elapsedMs) * 1000000);
}

void AddDriftSampleMs(DriftStatistics &drift, qint64 errorMs)
{
    if (drift.NumberOfHits < 1 || drift.NumberOfHits == std::numeric_limits<qint32>::max() ||
        !std::isfinite(drift.AvgTimeErr))
        drift = DriftStatistics{};
    const double hits = double(drift.NumberOfHits);
    const double error = double(errorMs) / 1000.0;
    drift.AvgTimeErr = float((double(drift.AvgTimeErr) * (hits - 1.0) + error) / hits);
    drift.NumberOfHits += 1;
}
