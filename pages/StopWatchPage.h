#pragma once

#include "pages/StopwatchCounters.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

class TimeSource;

// The "StopWatch" page: the running time, a lap time and four buttons. Time is measured with
// the system's millisecond counter, so the display never depends on how regularly the
// 10 ms timer comes; the timer exists only while the stopwatch runs.
class TStopWatchPage : public QWidget
{
    Q_OBJECT
public:
    explicit TStopWatchPage(const TimeSource &clock, QWidget *parent = nullptr);

    QLabel *SWTime = nullptr;
    QLabel *LapTime = nullptr;
    QPushButton *Start = nullptr;
    QPushButton *Stop = nullptr;
    QPushButton *Lap = nullptr;
    QPushButton *Reset = nullptr;
    QTimer Timer2; // drives the running display every 10 ms while the stopwatch runs

    StopwatchCounters Counters;

    // Steps of the main window's creation and close.
    void ResetTexts();
    void DisableStopButton();
    void StopTimer() { Timer2.stop(); }
    bool IsRunning() const { return Timer2.isActive(); }
    // Runs the timer again after a close that did not happen; the counters never stopped.
    void ResumeTimer() { Timer2.start(); }

    // Enter presses Start, the default button, while the page is shown and Start enabled.
    // Returns whether it did.
    bool PressDefaultButton();

public slots:
    void StartClick();
    void StopClick();
    void LapClick();
    void ResetClick();
    void Timer2Timer();

private:
    const TimeSource &m_clock;
};
