#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <limits>

// The offset from UTC of one zone of the tz database at any instant, as the database gives
// it. What it answers holds from the zone's last transition up to its next one, and is kept
// for that span: a clock that asks every second reaches the database about twice a year.
// Asked for an instant outside the span (the clock set back, a planned moment in another
// season), it looks the instant up afresh. A zone the database does not know is not valid,
// and answers 0. The id must be one of the database: Qt reads an unknown one as a POSIX rule
// ("Eastern" as a zone at UTC), so ids from elsewhere are no business of this class.
class ZoneOffsets
{
public:
    ZoneOffsets() = default;
    // By the zone's tz id ("Europe/London"); the database is read at the first question.
    explicit ZoneOffsets(const QByteArray &zoneId) : m_id(zoneId) {}

    const QByteArray &zoneId() const { return m_id; }
    bool isValid();

    // Seconds east of UTC at the instant, given as milliseconds since 1970 UTC.
    int offsetAt(qint64 utcMs);
    int offsetAt(const QDateTime &instant) { return offsetAt(instant.toMSecsSinceEpoch()); }

    // Seconds east of UTC of the zone's standard time in the season around the instant:
    // what a clock shows with daylight saving not displayed. Where the database counts a
    // season as a negative saving (Dublin's winter, Casablanca's Ramadan), the lower of the
    // two offsets is the standard one, as the zone lists show the zone.
    int standardOffsetAt(qint64 utcMs);
    int standardOffsetAt(const QDateTime &instant)
    {
        return standardOffsetAt(instant.toMSecsSinceEpoch());
    }

private:
    void lookUp(qint64 utcMs);

    static constexpr qint64 never = std::numeric_limits<qint64>::max();

    QByteArray m_id;
    QTimeZone m_zone;
    bool m_opened = false;
    // The span the offsets below hold for: from its first millisecond up to, not including,
    // `m_until`. Empty until the first question.
    qint64 m_from = never;
    qint64 m_until = std::numeric_limits<qint64>::min();
    int m_offset = 0;
    int m_standard = 0;
};
