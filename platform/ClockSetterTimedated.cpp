#include "platform/ClockSetterTimedated.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace {
const QString service = QStringLiteral("org.freedesktop.timedate1");
const QString path = QStringLiteral("/org/freedesktop/timedate1");

// Long enough for the service to be started on demand, short enough that the answer to a
// synchronisation is not held up for long by a bus that has gone quiet.
constexpr int answerTimeoutMs = 3000;
} // namespace

TimedatedClockSetter::TimedatedClockSetter(const QDBusConnection &bus) : m_bus(bus) {}

void TimedatedClockSetter::setClockMs(qint64 msSince1970)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service,
                                                       QStringLiteral("SetTime"));
    const qint64 microseconds = msSince1970 * 1000;
    const bool relative = false;
    const bool interactive = true;
    call << QVariant::fromValue(microseconds) << relative << interactive;
    call.setInteractiveAuthorizationAllowed(true);
    m_bus.send(call);
}

TimeServiceState TimedatedClockSetter::timeService() const
{
    return ReadTimeService(m_bus);
}

TimeServiceState ReadTimeService(const QDBusConnection &bus)
{
    TimeServiceState state;
    if (!bus.isConnected())
        return state;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << service;
    const QDBusMessage reply = bus.call(call, QDBus::Block, answerTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return state;
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().first());
    const QVariant ntp = properties.value(QStringLiteral("NTP"));
    const QVariant synchronised = properties.value(QStringLiteral("NTPSynchronized"));
    if (!ntp.isValid() && !synchronised.isValid())
        return state;
    state.known = true;
    state.ntp = ntp.toBool();
    state.synchronised = synchronised.toBool();
    return state;
}
