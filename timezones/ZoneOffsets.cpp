#include "timezones/ZoneOffsets.h"

#include <algorithm>

bool ZoneOffsets::isValid()
{
    if (!m_opened) {
        m_opened = true;
        if (!m_id.isEmpty())
            m_zone = QTimeZone(m_id);
    }
    return m_zone.isValid();
}

int ZoneOffsets::offsetAt(qint64 utcMs)
{
    if (utcMs < m_from || utcMs >= m_until)
        lookUp(utcMs);
    return m_offset;
}

int ZoneOffsets::standardOffsetAt(qint64 utcMs)
{
    if (utcMs < m_from || utcMs >= m_until)
        lookUp(utcMs);
    return m_standard;
}

void ZoneOffsets::lookUp(qint64 utcMs)
{
    if (!isValid()) {
        // Nothing to look up, ever: the one answer holds for every instant.
        m_from = std::numeric_limits<qint64>::min();
        m_until = never;
        m_offset = m_standard = 0;
        return;
    }
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC);
    const QTimeZone::OffsetData here = m_zone.offsetData(instant);
    // The transition in force is the last one at or before the instant, so the search
    // starts a millisecond after it.
    const QTimeZone::OffsetData previous = m_zone.previousTransition(instant.addMSecs(1));
    const QTimeZone::OffsetData next = m_zone.nextTransition(instant);

    m_offset = here.offsetFromUtc;
    m_standard = here.standardTimeOffset;
    if (here.daylightTimeOffset < 0) {
        m_standard = here.offsetFromUtc;
    } else {
        for (const QTimeZone::OffsetData &side : {previous, next})
            if (side.atUtc.isValid() && side.daylightTimeOffset < 0)
                m_standard = std::min(m_standard, side.offsetFromUtc);
    }
    m_from = previous.atUtc.isValid() ? std::min(previous.atUtc.toMSecsSinceEpoch(), utcMs)
                                      : std::numeric_limits<qint64>::min();
    // The database may end its list of transitions (the last one it can say is a limit,
    // not a change); a span never ends before the instant asked about.
    m_until = next.atUtc.isValid() ? std::max(next.atUtc.toMSecsSinceEpoch(), utcMs + 1) : never;
}
