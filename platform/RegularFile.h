#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The most any of Meridane's own files (settings, server list, side texts) may hold. They are
// a few kilobytes; a file far past this is not one of them, and reading it whole would only
// cost the user time and memory.
inline constexpr qint64 OwnFileLimit = 4 * 1024 * 1024;

// What reading one of the program's files found.
struct RegularFileRead {
    enum class Outcome {
        Read,       // bytes holds the whole file
        Missing,    // no file of that name (a dangling link counts as missing)
        Folder,     // a folder has the name
        Refused,    // there is something else, but it is no file to read: reason says why
    };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    QString reason; // unless Read or Missing: "it is a named pipe, not a regular file", ...

    bool read() const { return outcome == Outcome::Read; }
};

// Reads a whole regular file of at most `limit` bytes. Whatever else lies under that name
// is refused without waiting on it or reading it: a named pipe (which would block until a
// writer came), a device such as /dev/zero (which never ends), a socket, a folder, or a
// file larger than the limit. Links are followed. Never blocks and never throws.
RegularFileRead ReadRegularFile(const QString &path, qint64 limit = OwnFileLimit);
