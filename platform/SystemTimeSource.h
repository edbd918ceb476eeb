#pragma once

#include "base/TimeSource.h"

#include <QTimeZone>

// The real clocks of this machine.
class SystemTimeSource final : public TimeSource
{
public:
    SystemTimeSource();

    ClockReading now() const override;
    quint32 tickCount() const override;
    qint64 utcNowNs() const override;
    void zoneChanged() override;

private:
    // The PC's zone from the tz database, when it tells local time exactly as the C library
    // does; invalid otherwise, and local time is then the C library's.
    QTimeZone m_zone;
};
