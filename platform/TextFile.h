#pragma once

#include <QString>
#include <QStringList>

// Reads a plain text file beside the program into its lines; CR, LF and CR LF each end a
// line. A bare name is looked for in the working directory, then among the installed files
// (FindDataFile). Fails with "Cannot open file <name>" when there is no file of that name
// (or a folder has it), and with the reason added ("Cannot open file <name>: it is a named
// pipe, not a regular file") when what lies under the name cannot be read as a text file:
// see ReadRegularFile, whose size bound it keeps.
QStringList ReadTextFileLines(const QString &fileName);

// The same for a file at `path` that the user knows as `fileName`, the name failures give.
QStringList ReadTextFileLines(const QString &path, const QString &fileName);
