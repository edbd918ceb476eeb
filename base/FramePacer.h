#pragma once

#include <QtGlobal>

#include <optional>

// Paces a display that is given new content more often than the screen shows frames (the
// stopwatch's hundredths come every 10 ms, a 60 Hz screen shows one frame in 16.7 ms): a
// paint is due when the last one was at least a frame ago, so that no frame is painted twice
// and none is missed. Times are readings of a millisecond counter that may wrap.
class FramePacer
{
public:
    // A screen that does not tell its rate (or tells nonsense) is taken to show 60 frames a
    // second, as nearly every screen does.
    static constexpr double DefaultRefreshRate = 60.0;

    void setRefreshRate(double framesPerSecond);

    // Whether a paint at `nowMs` would come a frame or more after the last one, give or take
    // a timer's lateness: ticks of 10 ms on a 60 Hz screen paint every other one, evenly, even
    // when one comes a millisecond early. The first paint is always due.
    bool due(quint32 nowMs) const;
    void painted(quint32 nowMs) { m_lastPaint = nowMs; }

    // How long new content that was not due may wait for the next paint at the most, in whole
    // milliseconds: two frames, by which its next tick has normally long come.
    int longestWaitMs() const;

private:
    static constexpr double LatenessMs = 2.0;
    double m_frameMs = 1000.0 / DefaultRefreshRate;
    std::optional<quint32> m_lastPaint;
};
