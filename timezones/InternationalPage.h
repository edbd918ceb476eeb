#pragma once

#include "base/TimeSource.h"
#include "base/WallTime.h"
#include "timezones/PlannedMoment.h"
#include "timezones/WorkingHours.h"
#include "timezones/ZoneCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTime>
#include <QWidget>
#include <array>

class QTimeEdit;
class TPlanBar;
class TWorkHoursMark;
class TZoneFinder;
class TZoneListModel;
class ZoneNameSource;
class ZoneSource;
struct Settings;

// The "International Time" page: six zone lists, each with the clock of its chosen zone.
// It owns the zone catalogue, which the six lists share.
class TInternationalPage : public QWidget
{
    Q_OBJECT
public:
    explicit TInternationalPage(QWidget *parent = nullptr);

    static constexpr int Cities = 6;
    std::array<QComboBox *, Cities> City{};  // City1..City6
    std::array<QLabel *, Cities> CityTime{}; // CityTime1..CityTime6
    QCheckBox *DisplayDayLightSavings = nullptr;
    std::array<TWorkHoursMark *, Cities> WorkMark{}; // beside each clock
    TPlanBar *Planner = nullptr;

    // Reads every zone of the source into the catalogue, with transition dates for `year`,
    // and lists them, sorted, in all six lists. A zone that cannot be read (Failure) ends
    // the loading: the zones read before it stay listed, and the failure propagates.
    void LoadTimeZones(const ZoneSource &source, int year);

    // Empties the lists, then releases the entries they referred to.
    void FreeZoneEntries();

    // What the lists' search reads: the clock its offsets are taken at, and the other
    // names of the zones (cities, countries, ...), read at the first search. Without a
    // clock the search shows no offsets; without names it finds zones by their own.
    void SetZoneSearch(const TimeSource *clock, const ZoneNameSource *names);

    // Where the planner and the working-hours marks read the present.
    void SetClock(const TimeSource *clock);
    TZoneFinder &zoneFinder() const { return *m_finder; }

    // Keeps the transition dates on the year of the PC's local date-time; once per tick,
    // before the clocks.
    void FollowYear(WallTime now) { m_catalogue.FollowYear(now); }

    // One tick of the clock of a row (0..5): the clock's new text, and the name of its zone
    // as its list shows it after the selection has been repaired.
    struct CityClock {
        QString text;
        QString zoneName;
    };
    // While a moment is planned the clock keeps showing it, and the present text is only
    // returned.
    CityClock UpdateCityClock(int row, QTime utc, WallTime now, bool display24Hour);

    // Once per tick, before the clocks: the planner's caption, and the working-hours marks of
    // the present, which change at most each quarter hour and cost a comparison otherwise.
    void TickPlanner(const ClockReading &reading, bool display24Hour);

    // What "Copy" puts on the clipboard: one line per clock at the moment the clocks show.
    QString ShownMomentText() const;

    // Opens the time entry over a clock (as a double-click or Enter on it does); the time
    // typed there is planned in that clock's zone.
    void StartTimeEntry(int row);

    const TZoneCatalogue &catalogue() const { return m_catalogue; }

    // The displays whose colour the user may choose: the six clocks.
    QList<QWidget *> ColorDisplays() const { return {CityTime.begin(), CityTime.end()}; }

    // The six lists always share one font, shown at a size they can show (ShownCityFontSize)
    // whatever size was asked for; a save stores the size shown.
    void SetCityFont(const QFont &font);

    // The clocks' colours, the lists' one font and each list's chosen zone.
    void LoadSettings(const Settings &stored);
    void SaveSettings(Settings &current) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PlanZone zoneOf(int row) const;
    QString clockName(int row) const;
    void planChanged();
    void showPlan();
    void showPresent();
    void markPresent(int row, const QDateTime &utc);
    void setClockDescription(int row, const QString &state);
    void finishTimeEntry(bool accept);

    TZoneCatalogue m_catalogue;
    TZoneListModel *m_zoneItems = nullptr;
    TZoneFinder *m_finder = nullptr; // the six lists' one search
    const TimeSource *m_clock = nullptr;
    WorkingHours m_workHours;
    qint32 m_storedWorkStart = WorkingHours::DefaultStart; // as read, written back unchanged
    qint32 m_storedWorkEnd = WorkingHours::DefaultEnd;
    bool m_display24Hour = false;
    std::array<QDateTime, Cities> m_markUntil{}; // when each present mark is to be read again
    QFont m_presentFont;                         // the clocks' face for the present
    QFont m_plannedFont;                         // and for a planned moment
    QTimeEdit *m_timeEntry = nullptr;
    int m_timeEntryRow = -1;
};
