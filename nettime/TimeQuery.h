#pragma once

#include "nettime/ServerEntry.h"
#include "nettime/TimeReading.h"

#include <QMap>
#include <QString>
#include <functional>

// Asking one server for the time, whatever the protocol: one class per protocol does the
// asking, and the exchange's loop (next server, cancel, the step, the report) is written
// once above them.

// What went wrong with a server, as the window says it.
struct QueryFailure {
    QString status;       // the status bar's text
    QString note;         // the page's words: what happened, and what the user can do
    bool endsRun = false; // the server answered without a time: no further server is tried
};

// How one question ended: an answer, a failure, or the exchange was cancelled meanwhile
// (nothing more is reported then).
struct QueryOutcome {
    enum class Kind { Answered, Failed, Cancelled };
    Kind kind = Kind::Cancelled;
    TimeReading reading;  // Answered
    QueryFailure failure; // Failed

    static QueryOutcome answered(const TimeReading &reading)
    {
        return {Kind::Answered, reading, {}};
    }
    static QueryOutcome failed(const QString &status, const QString &note, bool endsRun = false)
    {
        return {Kind::Failed, {}, {status, note, endsRun}};
    }
    static QueryOutcome cancelled() { return {}; }
};

// Shows a step the user may wait on ("Reading", "Asking ... by SNTP") in the status bar.
using QueryStatus = std::function<void(const QString &text)>;

// One way of asking a server for the time. An implementation keeps what it needs between
// questions (its socket, its port and time-outs, what servers told it to stop asking) and
// blocks until the server answers, fails, or the exchange is cancelled.
class TimeQuery
{
public:
    virtual ~TimeQuery() = default;
    virtual QueryOutcome ask(const QString &host, const QueryStatus &status) = 0;
};

// The query of each protocol, built once; a server is asked by its entry's protocol.
using TimeQueries = QMap<ServerProtocol, TimeQuery *>;
