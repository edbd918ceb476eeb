#include "platform/SystemTimeSource.h"

#include "platform/ZoneFileReader.h"

#include <ctime>

namespace {
// With TZ unset, the C library looks at /etc/localtime again on every conversion to local
// time (a path walk and a stat, most of what a tick costs while the window is hidden). The
// same zone read once from the tz database converts without asking the file system. With TZ
// set, the C library does not look again and is the quicker of the two (a POSIX rule in
// particular), so it is kept.
QTimeZone ZoneReadOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return {};
    QTimeZone zone = SystemZoneFiles().systemZone();
    if (!zone.isValid())
        return {};
    // A zone Qt names differently from the file the C library reads (a copied
    // /etc/localtime with a stale /etc/timezone beside it) would show another time: both
    // must agree now and half a year on, across any change of daylight saving.
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    for (const QDateTime &instant : {utc, utc.addDays(182)}) {
        const QDateTime byLibrary = instant.toLocalTime();
        const QDateTime byZone = instant.toTimeZone(zone);
        if (byLibrary.date() != byZone.date() || byLibrary.time() != byZone.time())
            return {};
    }
    return zone;
}
} // namespace

SystemTimeSource::SystemTimeSource() : m_zone(ZoneReadOnce()) {}

ClockReading SystemTimeSource::now() const
{
    // One read of the clock serves both views, so local and UTC never straddle a second.
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    return {m_zone.isValid() ? utc.toTimeZone(m_zone) : utc.toLocalTime(), utc};
}

void SystemTimeSource::zoneChanged()
{
    // Read as the zone's file is now: the caller has told the shared reader that the files
    // may have changed.
    m_zone = ZoneReadOnce();
}

quint32 SystemTimeSource::tickCount() const
{
    // Time since boot, suspended time included: a stopwatch running while the machine
    // sleeps counts that time too, as a counter of time since the system started must.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const quint64 ms = quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
    return quint32(ms); // wraps like the 32-bit counter it stands for
}

qint64 SystemTimeSource::utcNowNs() const
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
