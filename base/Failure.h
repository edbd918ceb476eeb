#pragma once

#include <QString>
#include <stdexcept>

// A failure that a handler does not handle itself, such as "Cannot open file moon.txt".
// Throwing it ends the handler; the window's handler runner reports it, and the event loop
// goes on.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
