#pragma once

#include "pages/StopwatchCounters.h"
#include "widgets/ClockLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

class TimeSource;

// The "StopWatch" page: the running time, a lap time and four buttons. Time is measured with
// the system's millisecond counter, so the display never depends on how regularly the
// 10 ms timer comes; the timer exists only while the stopwatch runs. While the running time
// cannot be seen (another page in front, the window hidden or iconified) the timer slows to
// an hourly count, and the display is brought up to date the moment it is seen again.
class TStopWatchPage : public QWidget
{
    Q_OBJECT
public:
    explicit TStopWatchPage(const TimeSource &clock, QWidget *parent = nullptr);

    ClockLabel *SWTime = nullptr; // repaints only the digits that changed, once a frame at most
    ClockLabel *LapTime = nullptr;
    QPushButton *Start = nullptr;
    QPushButton *Stop = nullptr;
    QPushButton *Lap = nullptr;
    QPushButton *Reset = nullptr;
    QTimer Timer2; // drives the running display every 10 ms while the stopwatch runs
    static constexpr int SeenInterval = 10;                // ms
    static constexpr int UnseenInterval = 60 * 60 * 1000; // keeps the counter from wrapping

    StopwatchCounters Counters;

    // Steps of the main window's creation and close.
    void ResetTexts();
    void DisableStopButton();
    void StopTimer() { Timer2.stop(); }
    bool IsRunning() const { return Timer2.isActive(); }
    // Runs the timer again after a close that did not happen; the counters never stopped.
    void ResumeTimer();
    // The window was iconified or came back: the timer follows whether the page is seen.
    void FollowWindowState();
    // The machine woke: a running stopwatch counted the time asleep and shows it at once,
    // rather than at its timer's next turn, which no time asleep brings nearer.
    void CatchUp();

    // Enter presses Start, the default button, while the page is shown and Start enabled.
    // Returns whether it did.
    bool PressDefaultButton();

public slots:
    void StartClick();
    void StopClick();
    void LapClick();
    void ResetClick();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void SetGlyphs();
    bool Seen() const;
    // Re-arms a running timer at the pace the page's visibility asks for.
    void FollowVisibility(bool seen);

    const TimeSource &m_clock;
    bool m_glyphsSet = false;
};
