#pragma once

#include "platform/Descriptor.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QSocketNotifier;
class QTimer;

// Tells when the wall clock is set (a synchronisation, a manual change, the time service)
// and when the system's time zone is changed or its rules are. The kernel reports the first
// on a timer that is cancelled whenever the real-time clock jumps, and the others as changes
// of the zone file and of the zone's file in the tz database, so nothing is polled. Where
// either is not available the watch stays silent.
class ClockChangeWatch : public QObject
{
    Q_OBJECT
public:
    // `zoneFile`: the system's zone file, /etc/localtime; tests give one of their own.
    // `rulesFile`: the zone's file in the database where the zone file is a copy rather than
    // a link to it (the zone named by /etc/timezone); empty to find it from the system's
    // zone.
    explicit ClockChangeWatch(QObject *parent = nullptr,
                              const QString &zoneFile = QStringLiteral("/etc/localtime"),
                              const QString &rulesFile = QString());

    bool isWatching() const { return m_timer.valid(); }

signals:
    void clockChanged();
    // Once for a burst of changes: an update of the database renames many files, and the
    // time service writes a link and renames it.
    void zoneChanged();

private:
    void arm();
    void onReadable();
    void onZoneFileChanged(const QString &path);
    void onZoneFolderChanged();
    void watchRulesFile();
    QByteArray zoneFileIdentity() const;

    QString m_zoneFilePath;
    QString m_givenRulesFile;
    QString m_rulesFilePath; // watched besides the zone file, empty when it is the same file
    QTimer *m_settle = nullptr; // the quiet time a burst of changes ends with
    QByteArray m_zoneIdentity; // what the zone file was when last seen
    Descriptor m_timer; // cancelled whenever the clock is set
    QSocketNotifier *m_notifier = nullptr;
    QFileSystemWatcher *m_zoneFile = nullptr;
};
