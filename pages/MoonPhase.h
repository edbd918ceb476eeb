#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The moon's phase as one of eight pictures, from the Time Protocol's count of seconds since
// 1900-01-01 00:00 UTC. A synodic month is taken as 2551443 s (29 d 12 h 44 min 3 s),
// counted from the new moon at 3082158199 (1997-09-02 03:03:19 UTC), and split into eight
// parts of 318930 s.

// Seconds into the cycle, 0..2551442. Instants before the reference new moon count
// backwards from it, so they land in the same place of their own cycle.
qint64 MoonCyclePosition(quint32 secondsSince1900);

// 0 (new) .. 7. The eight parts leave three seconds over at the end of each cycle; they
// belong to the last picture.
int MoonPhaseIndex(quint32 secondsSince1900);

// The file beside the program that shows phase `index`.
QString MoonPictureName(int index);

// The 32-bit count the Time Protocol uses, which wraps in February 2036.
quint32 SecondsSince1900(const QDateTime &utc);
