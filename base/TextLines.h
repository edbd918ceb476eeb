#pragma once

#include <QByteArrayView>
#include <QStringList>

// The lines of a plain 8-bit text file as a list box or memo takes them: CR, LF or CR LF ends
// a line (LF CR is two line ends), the last line needs no end, and a NUL byte ends the text.
// Bytes are read as Latin-1, so every byte gives one character and none is lost.
QStringList TextFileLines(QByteArrayView text);
