#pragma once

#include "base/ClockSetter.h"

#include <QDBusConnection>

// Sets the clock through the system's time service (org.freedesktop.timedate1 SetTime),
// so the program itself never needs the right to. The request is interactive, so the
// desktop may ask the user for authorisation; the call is sent without waiting for the
// answer, which keeps the exchange from stalling while the user decides.
class TimedatedClockSetter final : public ClockSetter
{
public:
    explicit TimedatedClockSetter(const QDBusConnection &bus);
    void setClockMs(qint64 msSince1970) override;
    TimeServiceState timeService() const override;

private:
    QDBusConnection m_bus;
};

// What the time service on this bus says of the clock: its properties "NTP" and
// "NTPSynchronized". Blocks for at most a few seconds; a bus without the service, or a
// service that does not answer in time, gives an unknown state.
TimeServiceState ReadTimeService(const QDBusConnection &bus);
