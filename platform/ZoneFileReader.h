#pragma once

#include <QByteArray>
#include <QString>
#include <QTimeZone>

// The zones of the tz database as their files are now. QTimeZone reads a zone's file once
// and keeps what it read, under the zone's id, for as long as the program runs: an update
// of the database (a package manager renaming new files over the old ones) would go unseen
// until a restart. After reread(), each zone is read from its file again: QTimeZone is asked
// for it under another spelling of the same path ("./Europe/Berlin", then
// "././Europe/Berlin"), one it has not read before. A zone read that way names itself by
// that spelling; `zone()` callers go by the id they asked for.
class ZoneFileReader
{
public:
    // The database QTimeZone reads.
    static QString SystemFolder() { return QStringLiteral("/usr/share/zoneinfo"); }

    // `folder`: the database to read; tests give a copy of their own.
    explicit ZoneFileReader(const QString &folder = SystemFolder());

    // The zone by its id ("Europe/Berlin"), as its file was when last reread(), or invalid
    // where the database has no such zone.
    QTimeZone zone(const QByteArray &id) const;
    // The PC's own zone read the same way; QTimeZone::systemTimeZone() where its id names no
    // file of the database (a POSIX rule in TZ, say).
    QTimeZone systemZone() const;

    // The database's files may have changed: the next zone() reads each file again.
    void reread() { ++m_generation; }

private:
    QString m_relativeFolder; // the folder as a path from SystemFolder(), empty for itself
    int m_generation = 0;
};

// The reader of the system's database that the program shares, so that one reread() is seen
// by everything that shows the PC's zone.
ZoneFileReader &SystemZoneFiles();
