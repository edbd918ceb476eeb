#pragma once

#include "base/Failure.h"

#include <QString>
#include <functional>
#include <optional>

// A modal message: with a single OK button, either the program's own message (text and
// caption of its own) or the standard error box that reports a Failure; or a question with
// two answers, `yes` (the action it offers) and `no` (leave things as they are).
struct UserMessage {
    enum class Kind { Information, Error, Question };
    QString text;
    QString caption;
    Kind kind = Kind::Information;
    QString yes{}; // a question's two answers, as their buttons read
    QString no{};
};

// Where messages go. The program shows them in message boxes; tests collect them. A sink
// returns the answer to a question (true for `yes`); for other messages it is not read.
// Returns the sink it replaces.
using MessageSink = std::function<bool(const UserMessage &message)>;
MessageSink SetMessageSink(MessageSink sink);
void ShowMessage(const UserMessage &message);
// Asks a question; without a sink to answer, the answer is no.
bool AskUser(const UserMessage &question);

// The standard error box, with the application's title as its caption.
void ReportFailure(const QString &message);

// Runs a handler and returns the message of the failure that ended it, or none when it ran
// to its end.
template <typename Handler> std::optional<QString> FailureOf(Handler &&handler)
{
    try {
        handler();
        return std::nullopt;
    } catch (const Failure &failure) {
        return failure.message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    }
}

// Runs one event handler. A failure ends it and is reported once; returns false then.
template <typename Handler> bool RunHandler(Handler &&handler)
{
    const std::optional<QString> failure = FailureOf(std::forward<Handler>(handler));
    if (failure)
        ReportFailure(*failure);
    return !failure;
}
