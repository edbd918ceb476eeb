#pragma once

#include "nettime/SynchThread.h"

#include <QList>
#include <QStringList>
#include <optional>

// Every change an exchange makes to the window, as one line each, in order: "status ...",
// "tray on" (the globe turns from the exchange's start), "select n", "succeeded host",
// "ended". Failures' words, the answer and what became of the clock are kept beside.
class SynchRecorder final : public SynchEvents
{
public:
    void status(const QString &text) override { log << QStringLiteral("status ") + text; }
    void begun() override { log << QStringLiteral("tray on"); }
    void selectHost(int index) override { log << QStringLiteral("select %1").arg(index); }
    void succeeded(const QString &hostName, const TimeReading &r, ClockStep s) override
    {
        reading = r;
        step = s;
        log << QStringLiteral("succeeded %1").arg(hostName);
    }
    void ended() override { log << QStringLiteral("ended"); }
    void failure(const QString &words) override { failures << words; }
    void timeService(const TimeServiceState &state) override { service = state; }

    QStringList statuses() const
    {
        QStringList result;
        for (const QString &line : log)
            if (line.startsWith(QLatin1String("status ")))
                result << line.mid(7);
        return result;
    }
    QList<int> selections() const
    {
        QList<int> result;
        for (const QString &line : log)
            if (line.startsWith(QLatin1String("select ")))
                result << line.mid(7).toInt();
        return result;
    }

    QStringList log;
    QStringList failures;
    TimeReading reading;
    std::optional<ClockStep> step; // once the exchange succeeded
    std::optional<TimeServiceState> service;
};
