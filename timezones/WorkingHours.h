#pragma once

#include <QDateTime>
#include <QtGlobal>

// The hours people work in every zone: Monday to Friday, from `start` to `end` o'clock on a
// zone's own clock. An end before the start is a night shift, running into the next morning
// from a working day's evening; an end equal to the start is no working time at all.
struct WorkingHours {
    static constexpr qint32 DefaultStart = 9;
    static constexpr qint32 DefaultEnd = 17;
    qint32 start = DefaultStart;
    qint32 end = DefaultEnd;

    bool operator==(const WorkingHours &) const = default;
};

// The hours the stored `WorkStart` and `WorkEnd` set: each an hour from 0 to 24; one outside
// that range is damaged and gives its default.
WorkingHours WorkingHoursOf(qint32 storedStart, qint32 storedEnd);

// Whether a zone's clock reading `wall` (its date and time) is inside the working hours.
bool IsWorkingTime(const WorkingHours &hours, const QDateTime &wall);
