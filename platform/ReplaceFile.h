#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's whole content in one step: the new text is written beside the old file
// and renamed over it only once all of it is on disk. On any failure (no room, no right, a
// folder in the way, a file we may not write to) returns false and the old file is left
// exactly as it was.
//
// A symbolic link stays a link: the file it points to is the one replaced, keeping its
// permissions (and its owner, where the system lets us), or created when it is missing.
// A link that leads to something that is no regular file (a device, a named pipe) is
// itself replaced by the file; what it pointed to is never written to.
bool ReplaceFileContents(const QString &path, const QByteArray &bytes);
