#pragma once

#include "ChildProcess.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTest>

// A call that keeps this process's events turning while it waits, so that the program may
// call back into what the test serves on the bus meanwhile.
inline QDBusMessage CallTurningEvents(const QDBusConnection &bus, const QDBusMessage &message,
                                      int timeout)
{
    QDBusPendingCall pending = bus.asyncCall(message, timeout);
    WaitFor([&] { return pending.isFinished(); }, timeout + 1000);
    return pending.isFinished() ? pending.reply() : QDBusMessage();
}

// A private session bus for one case: a dbus-daemon of its own, listening in
// `socketDirectory`, and this test's connection to it under `connectionName`. A failure to
// start fails the case.
class SessionBus
{
public:
    SessionBus(const QString &socketDirectory, const QString &connectionName, int startTimeout)
        : m_name(connectionName), m_daemon(startTimeout)
    {
        const QString daemon = FindTool("dbus-daemon");
        QVERIFY2(!daemon.isEmpty(), "dbus-daemon is needed (package dbus)");
        QVERIFY(m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                        QStringLiteral("--print-address=1"),
                                        QStringLiteral("--address=unix:dir=") + socketDirectory}));
        m_address = m_daemon.firstLine();
        QVERIFY2(!m_address.isEmpty(), "dbus-daemon did not print its address");
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_name);
        QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    }
    ~SessionBus() { QDBusConnection::disconnectFromBus(m_name); }
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

    const QString &address() const { return m_address; }
    QDBusConnection connection() const { return QDBusConnection(m_name); }

private:
    QString m_name;
    ChildProcess m_daemon;
    QString m_address;
};
