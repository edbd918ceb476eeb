#pragma once

#include "platform/Descriptor.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QSocketNotifier;

// Tells when the wall clock is set (a synchronisation, a manual change, the time service)
// and when the system's time zone is changed. The kernel reports the first on a timer that
// is cancelled whenever the real-time clock jumps, and the second as a change of the zone
// file, so nothing is polled. Where either is not available the watch stays silent.
class ClockChangeWatch : public QObject
{
    Q_OBJECT
public:
    // `zoneFile`: the system's zone file, /etc/localtime; tests give one of their own.
    explicit ClockChangeWatch(QObject *parent = nullptr,
                              const QString &zoneFile = QStringLiteral("/etc/localtime"));

    bool isWatching() const { return m_timer.valid(); }

signals:
    void clockChanged();
    void zoneChanged();

private:
    void arm();
    void onReadable();
    void onZoneFileChanged(const QString &path);
    void onZoneFolderChanged();
    QByteArray zoneFileIdentity() const;

    QString m_zoneFilePath;
    QByteArray m_zoneIdentity; // what the zone file was when last seen
    Descriptor m_timer; // cancelled whenever the clock is set
    QSocketNotifier *m_notifier = nullptr;
    QFileSystemWatcher *m_zoneFile = nullptr;
};
