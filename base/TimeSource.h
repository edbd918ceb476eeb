#pragma once

#include <QDateTime>
#include <QtGlobal>

// One sample of the PC's clocks, taken at one instant.
struct ClockReading {
    QDateTime local; // wall-clock date and time in the PC's zone; read date() and time()
    QDateTime utc;   // the same instant in UTC
};

// Every reading of "now" goes through this interface, so that tests can drive ticks,
// transitions and the stopwatch at chosen instants without sleeping.
class TimeSource
{
public:
    virtual ~TimeSource() = default;

    virtual ClockReading now() const = 0;

    // Milliseconds since the system started, time spent suspended included; 32 bits,
    // wrapping after about 49.7 days.
    // Differences are taken modulo 2^32.
    virtual quint32 tickCount() const = 0;

    // UTC as nanoseconds since 1970, as finely as the clock resolves: the four timestamps of
    // an SNTP exchange are worth more than whole milliseconds. Clocks that keep no finer
    // time give the millisecond reading.
    virtual qint64 utcNowNs() const { return now().utc.toMSecsSinceEpoch() * 1000000; }

    // The PC's zone may have changed (its file was replaced): readings from now on follow
    // the new one. Sources that ask the system afresh each time need do nothing.
    virtual void zoneChanged() {}

    QDateTime localNow() const { return now().local; }
    // From the UTC clock alone: the tick asks it each second to arm its timer, and a whole
    // reading would work out the local time too, which asks the C library for the zone.
    QDateTime utcNow() const
    {
        return QDateTime::fromMSecsSinceEpoch(utcNowNs() / 1000000, Qt::UTC);
    }
};
