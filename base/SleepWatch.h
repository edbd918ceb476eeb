#pragma once

#include <QObject>

// Tells when the machine wakes from a suspend or a hibernation. Timers do not count the time
// the machine slept, so whatever is armed for a moment of the wall clock comes late after it:
// the one who listens makes itself current at once. The program hands the main window one
// that listens to the system's login manager; tests hand it this one and emit the signal.
class SleepWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void resumed();
};
