#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The lines of a plain 8-bit text file as a list box or memo takes them: CR, LF or CR LF ends
// a line (LF CR is two line ends), the last line needs no end, and a NUL byte ends the text.
// Bytes are read as Windows-1252 (FromWindows1252), so every byte gives one character and none
// is lost.
QStringList TextFileLines(QByteArrayView text);

// The Western Windows code page these files are written in. It agrees with Latin-1 but for
// bytes 0x80-0x9F, which hold curly quotes, dashes, the euro sign and their kin; the five of
// those it leaves unassigned read as the control characters of the same number, so that
// every byte comes back unchanged through ToWindows1252.
QString FromWindows1252(QByteArrayView bytes);
// Characters the code page cannot hold become '?'.
QByteArray ToWindows1252(const QString &text);
