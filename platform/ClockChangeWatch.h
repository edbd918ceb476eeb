#pragma once

#include <QObject>

class QSocketNotifier;

// Tells when the wall clock is set: a synchronisation, a manual change, the time service.
// The kernel reports it on a timer that is cancelled whenever the real-time clock jumps, so
// nothing is polled. Where that is not available the watch stays silent.
class ClockChangeWatch : public QObject
{
    Q_OBJECT
public:
    explicit ClockChangeWatch(QObject *parent = nullptr);
    ~ClockChangeWatch() override;

    bool isWatching() const { return m_fd >= 0; }

signals:
    void clockChanged();

private:
    void arm();
    void onReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
