#include "base/FramePacer.h"

#include <cmath>

void FramePacer::setRefreshRate(double framesPerSecond)
{
    // Below 10 Hz or above 1000 Hz is no screen anyone looks at a stopwatch on: a reading
    // that went wrong.
    const bool plausible =
        std::isfinite(framesPerSecond) && framesPerSecond >= 10.0 && framesPerSecond <= 1000.0;
    m_frameMs = 1000.0 / (plausible ? framesPerSecond : DefaultRefreshRate);
}

bool FramePacer::due(quint32 nowMs) const
{
    if (!m_lastPaint)
        return true;
    const quint32 since = nowMs - *m_lastPaint; // modulo 2^32: across the counter's wrap
    return since + LatenessMs >= m_frameMs;
}

int FramePacer::longestWaitMs() const
{
    return static_cast<int>(std::ceil(2 * m_frameMs));
}
