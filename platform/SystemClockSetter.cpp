#include "platform/SystemClockSetter.h"

#include "platform/ClockSetterTimedated.h"

#include <ctime>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Sets CLOCK_REALTIME itself. Only MakeSystemClockSetter makes one, and only for a process
// that holds the right; nothing else can reach it. Whether a daemon keeps the clock is
// still the time service's to say.
class SystemClockSetter final : public ClockSetter
{
public:
    explicit SystemClockSetter(const QDBusConnection &bus) : m_bus(bus) {}

    void setClockMs(qint64 msSince1970) override
    {
        const timespec instant = InstantFromMs(msSince1970);
        clock_settime(CLOCK_REALTIME, &instant); // a refusal changes nothing and is not shown
    }
    TimeServiceState timeService() const override { return ReadTimeService(m_bus); }

private:
    QDBusConnection m_bus;
};
} // namespace

timespec InstantFromMs(qint64 msSince1970)
{
    // Whole seconds rounded down, so the nanoseconds are never negative, as clock_settime
    // requires.
    qint64 seconds = msSince1970 / 1000;
    qint64 ms = msSince1970 % 1000;
    if (ms < 0) {
        seconds -= 1;
        ms += 1000;
    }
    return {time_t(seconds), long(ms * 1000000)};
}

bool ProcessMaySetClock()
{
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0; // this process
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned index = CAP_TO_INDEX(CAP_SYS_TIME);
    return (data[index].effective & CAP_TO_MASK(CAP_SYS_TIME)) != 0;
}

std::unique_ptr<ClockSetter> MakeSystemClockSetter()
{
    if (ProcessMaySetClock())
        return std::make_unique<SystemClockSetter>(QDBusConnection::systemBus());
    return std::make_unique<TimedatedClockSetter>(QDBusConnection::systemBus());
}
