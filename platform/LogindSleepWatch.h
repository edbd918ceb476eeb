#pragma once

#include "base/SleepWatch.h"

#include <QDBusConnection>

// Hears from the login manager (systemd-logind, elogind) that the machine woke: its signal
// PrepareForSleep(false) on the system bus. Without a bus, or without a login manager on it,
// the watch stays silent, and says nothing of it.
class LogindSleepWatch final : public SleepWatch
{
    Q_OBJECT
public:
    // `bus` is the system bus in the program; tests hand it a bus of their own.
    explicit LogindSleepWatch(const QDBusConnection &bus, QObject *parent = nullptr);

    bool isWatching() const { return m_watching; }

private slots:
    void PrepareForSleep(bool sleeping);

private:
    QDBusConnection m_bus;
    bool m_watching = false;
};
