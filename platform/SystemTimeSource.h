#pragma once

#include "base/TimeSource.h"

// The real clocks of this machine.
class SystemTimeSource final : public TimeSource
{
public:
    ClockReading now() const override;
    quint32 tickCount() const override;
    qint64 utcNowNs() const override;
};
