#include "platform/LogindSleepWatch.h"

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString path = QStringLiteral("/org/freedesktop/login1");
const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

LogindSleepWatch::LogindSleepWatch(const QDBusConnection &bus, QObject *parent)
    : SleepWatch(parent), m_bus(bus)
{
    // Matched on the service's name: only the login manager is heard, and one that starts
    // after the program is heard too.
    if (m_bus.isConnected())
        m_watching = m_bus.connect(service, path, manager, QStringLiteral("PrepareForSleep"),
                                   this, SLOT(PrepareForSleep(bool)));
}

void LogindSleepWatch::PrepareForSleep(bool sleeping)
{
    // Sent with true as the machine goes to sleep, with false once it is awake again.
    if (!sleeping)
        emit resumed();
}
