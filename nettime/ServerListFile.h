#pragma once

#include <QString>
#include <QStringList>

// The server list file, by its bare name. The same name serves reading and writing; where
// the file is found is below.
inline constexpr char ServerListFileName[] = "mdhosts.txt";

// Every entry of the file, in order. A list the user saved in their own folder (see
// WriteServerListFile) comes first, then the working directory's, then the installed one
// (FindDataFile). A file that is missing or cannot be read fails with
// "Cannot open file <name>" (a Failure).
QStringList ReadServerListFile(const QString &fileName = QLatin1String(ServerListFileName));

// Creates or replaces the file whole with the entries, CR LF after each. It goes to the
// working directory, as it always has, unless no file can be made there (a program started
// from the menu in a folder of the system's): then it goes to the user's own folder
// (UserDataFolder), where the reading finds it first. Once the user's folder holds a copy,
// that copy is the one written, so a save is never hidden behind it. The old file is
// replaced only once the new one is complete, so a failed write leaves it as it was; the
// failure is "Cannot create file <name>" (a Failure).
void WriteServerListFile(const QStringList &entries,
                         const QString &fileName = QLatin1String(ServerListFileName));
