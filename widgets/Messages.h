#pragma once

#include "base/Failure.h"

#include <QString>
#include <functional>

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

// Runs one event handler. A failure ends it and is reported once; returns false then.
template <typename Handler> bool RunHandler(Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (const Failure &failure) {
        ReportFailure(failure.message());
    } catch (const std::exception &error) {
        ReportFailure(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
