#pragma once

#include "platform/Descriptor.h"

#include <QList>
#include <QObject>

#include <csignal>

class QSocketNotifier;

// Brings the signals that ask the program to end (SIGTERM from a logout, the session or
// systemd; SIGHUP when its terminal or session goes) into the event loop, so that it can end
// the way it ends when asked from its menu instead of being killed in the middle of a tick.
// A signal handler may do almost nothing: it writes the signal's number into a pipe, and the
// loop reads it there. One watch at a time per process; ending it puts the former handlers back.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QList<int> signalNumbers = {SIGTERM, SIGHUP},
                                QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // Whether the signals are caught; where they cannot be, they keep their former effect.
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void onReadable();

    struct Previous {
        int signalNumber;
        struct sigaction action;
    };
    QList<Previous> m_previous;
    Descriptor m_readEnd;
    Descriptor m_writeEnd;
    QSocketNotifier *m_notifier = nullptr;
};
