#pragma once

#include <QString>
#include <QStringList>

// Reads a plain text file beside the program (a name without a directory is found in the
// working directory) into its lines. Fails with "Cannot open file <name>" when the file
// cannot be opened or read.
QStringList ReadTextFileLines(const QString &fileName);
