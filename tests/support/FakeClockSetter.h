#pragma once

#include "base/ClockSetter.h"

#include <QList>
#include <mutex>

// Records each instant the program would set the clock to, and sets nothing. Safe to call
// from the synchronisation's worker thread. Says whatever the test tells it of the system's
// time service.
class FakeClockSetter final : public ClockSetter
{
public:
    void setClockMs(qint64 msSince1970) override
    {
        std::lock_guard lock(m_mutex);
        m_instantsMs.append(msSince1970);
    }
    // The instants in whole seconds, as the Time Protocol sets them.
    QList<qint64> instants() const
    {
        std::lock_guard lock(m_mutex);
        QList<qint64> seconds;
        for (const qint64 ms : m_instantsMs)
            seconds.append(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
        return seconds;
    }
    QList<qint64> instantsMs() const
    {
        std::lock_guard lock(m_mutex);
        return m_instantsMs;
    }

    TimeServiceState timeService() const override
    {
        std::lock_guard lock(m_mutex);
        return m_service;
    }
    void setTimeService(TimeServiceState state)
    {
        std::lock_guard lock(m_mutex);
        m_service = state;
    }

private:
    mutable std::mutex m_mutex;
    QList<qint64> m_instantsMs;
    TimeServiceState m_service;
};
