#pragma once

#include "timezones/PlannedMoment.h"

#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class TimeSource;
class TPlanHourMarks;

// The planner's controls on the International Time page, and the one owner of the plan: the
// instant the zone clocks show instead of the present, if any. The day step holds calendar
// days of the PC's zone, the slider "Plan time" minutes beyond them; moving either takes the
// planned instant once, from the present at that moment. As the present moves on, the
// controls follow the fixed instant, so that they and the caption always say how far it is.
// "Now", the slider and days both at 0, or ReturnToPresent end the plan at once.
class TPlanBar : public QWidget
{
    Q_OBJECT
public:
    explicit TPlanBar(QWidget *parent = nullptr);

    static constexpr int SliderMinutes = 24 * 60; // the slider reaches a day either way
    static constexpr int MaxDays = 366;           // the day step, a year either way

    QSlider *PlanTime = nullptr;
    QSpinBox *PlanDays = nullptr;
    QPushButton *PlanNow = nullptr;
    QPushButton *PlanCopy = nullptr;
    QLabel *PlanTimeLabel = nullptr;
    QLabel *PlanDaysLabel = nullptr;
    QLabel *PlanWords = nullptr; // the distance of the plan, as the slider's value in words: "+2 h 15 min", "now"
    TPlanHourMarks *PlanHours = nullptr;
    QLabel *PlanCaption = nullptr; // a child of the bar's parent, which places it

    // Where the bar leaves room on its first row for the control the page puts there.
    static constexpr int FirstRowRoom = 197;

    // Where the present is read, and the PC's own zone (the caption's "local"). Without a
    // clock nothing can be planned.
    void SetClock(const TimeSource *clock) { m_clock = clock; }
    void SetLocalZone(const QTimeZone &zone);

    const std::optional<QDateTime> &planned() const { return m_planned; }
    // The PC's own wall clock at the planned instant.
    const QDateTime &plannedLocal() const { return m_plannedLocal; }

    // Plans a chosen instant (a time typed into a zone clock); the controls follow it. A
    // time the zone's clocks skip is planned at their jump, and the caption says so.
    void PlanInstant(const WallInstant &instant);
    void ReturnToPresent();

    // Once per tick: the caption's distance from the present, and its time form.
    void Tick(const QDateTime &presentUtc, bool display24Hour);

signals:
    // The plan was set, moved or ended.
    void planChanged();
    // "Copy" was pressed.
    void copyRequested();

private:
    void offsetMoved();
    void setPlan(std::optional<QDateTime> planned, bool again = false);
    void setControls(int days, int minutes);
    void followPlan(const QDateTime &presentUtc);
    void writeCaption(const QDateTime &presentUtc);

    const TimeSource *m_clock = nullptr;
    QTimeZone m_localZone = QTimeZone::systemTimeZone();
    std::optional<QDateTime> m_planned;
    QDateTime m_plannedLocal; // the PC's wall clock at the planned instant
    // The wall time the plan was asked for where the clocks skip it, and whose: a zone
    // clock's or (m_skippedLocal) the PC's own.
    std::optional<WallInstant> m_skipped;
    bool m_skippedLocal = false;
    bool m_display24Hour = false;
};
