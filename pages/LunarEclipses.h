#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <span>

// The eclipses of the Moon, and which one the Astronomical page names as the next.

enum class LunarEclipseKind { Penumbral, Partial, Total };

struct LunarEclipse {
    qint64 greatest; // UTC seconds since 1970: the Moon's centre nearest the shadow's axis
    LunarEclipseKind kind;
};

// Every eclipse from 2000 to 2200 in order, computed ahead by tools/eclipses.
std::span<const LunarEclipse> LunarEclipseTable();

// What the page shows, and until when it holds.
struct NextEclipseText {
    QString caption;
    // The caption holds for instants in [validFrom, validUntil] (UTC seconds since 1970),
    // so that the page rewrites it only when the present leaves that span, in either
    // direction (the clock can be set back).
    qint64 validFrom;
    qint64 validUntil;
};

// The caption the page was first written with: "1/21/00 4:47:13 UTC". It is shown up to
// and including that instant. After it, the next eclipse at its greatest, the same way
// ("7/16/00 13:55:45 UTC"), shown up to and including its instant. Past the table's last
// eclipse nothing is known, and the caption is empty rather than wrong.
NextEclipseText NextLunarEclipseText(const QDateTime &utcNow);

// The caption the page was first written with, "1/21/00 4:47:13 UTC".
QString FirstEclipseCaption();

// "m/d/yy h:mm:ss UTC" for an instant.
QString EclipseCaption(qint64 utcSeconds);
