#pragma once

#include "base/TimeSource.h"
#include "base/WallTime.h"
#include "timezones/PlannedMoment.h"
#include "timezones/WorkingHours.h"
#include "timezones/ZoneCatalogue.h"
#include "timezones/ZoneOffsets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <array>

class QTimeEdit;
class TPlanBar;
class TWorkHoursMark;
class QInputDialog;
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
    std::array<QLabel *, Cities> CityLabel{}; // CityLabel1..CityLabel6: the clock's own label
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

    // One tick of the clock of a row (0..5) at the instant `utc`, `now` on the PC's wall
    // clock: the clock's new text, the name it is shown under (ClockName, after the
    // selection has been repaired), and the day it shows against the PC's (DayMark).
    struct CityClock {
        QString text;
        QString name;
        int day = 0;
    };
    // While a moment is planned the clock keeps showing it, and the present text is only
    // returned.
    CityClock UpdateCityClock(int row, const QDateTime &utc, WallTime now, bool display24Hour);
    // The same without writing the row's clock, for a tick while the page cannot be seen.
    CityClock CityClockAt(int row, const QDateTime &utc, WallTime now, bool display24Hour);

    // The offset, in minutes east of UTC, that the clock of a row shows at the instant
    // `utc` (`now` on the PC's wall clock): the tz database's offset of its zone at that
    // instant, or its standard one while daylight saving is not displayed; for a zone known
    // only by its rule record, what the record says at `now`. 0 without a zone.
    qint64 CityOffsetMinutes(int row, const QDateTime &utc, WallTime now);
    // The tz id of the zone a row's list has selected; empty when there is none, or when the
    // zones do not come from the tz database.
    QString CityZoneId(int row) const;

    // Once per tick, before the clocks: the planner's caption, and the working-hours marks of
    // the present, which change at most each quarter hour and cost a comparison otherwise.
    void TickPlanner(const ClockReading &reading, bool display24Hour);

    // What "Copy" puts on the clipboard: one line per clock at the moment the clocks show.
    QString ShownMomentText() const;

    // Opens the time entry over a clock (as a double-click or Enter on it does); the time
    // typed there is planned in that clock's zone.
    void StartTimeEntry(int row);

    const TZoneCatalogue &catalogue() const { return m_catalogue; }

    // The name to show for the clock of a row, wherever it is named (the small display, the
    // tray, the planner, its accessible name): its own label, or its zone's name as its
    // list shows it. Empty for a row without a zone and without a label.
    QString ClockName(int row) const;
    QString ClockLabel(int row) const { return m_labels[size_t(row)]; }
    // Gives the clock of a row its own label, cleaned as CleanClockLabel cleans it; an empty
    // one (or blanks) gives the zone's name back. The same zone may have other labels in
    // other rows.
    void SetClockLabel(int row, const QString &typed);
    // The row whose list or clock `control` is; -1 for any other control.
    int RowOf(const QWidget *control) const;
    // Asks for the label of the clock of a row in a dialog of its own, filled with the
    // current label; OK sets it, Cancel changes nothing.
    void NameClock(int row);
    QPointer<QInputDialog> NameDialog; // while it is open

    // The displays whose colour the user may choose: the six clocks.
    QList<QWidget *> ColorDisplays() const { return {CityTime.begin(), CityTime.end()}; }

    // The six lists always share one font, shown at a size they can show (ShownCityFontSize)
    // whatever size was asked for; a save stores the size shown.
    void SetCityFont(const QFont &font);

    // The clocks' colours, the lists' one font, each list's chosen zone and each clock's
    // label. A stored zone name that the catalogue holds wins over the stored position; a
    // name it does not hold is kept, and saved again, until the user picks another zone
    // for that clock.
    void LoadSettings(const Settings &stored);
    void SaveSettings(Settings &current) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PlanZone zoneOf(int row) const;
    void planChanged();
    void showPlan();
    void showPresent();
    void markPresent(int row, const ClockReading &now);
    void setClockDescription(int row, const QString &state);
    // The clock's accessible name: which clock it is, and the time it shows.
    void nameClock(int row);
    // Closes the time entry, planning its time when `accept`; the focus goes back to the
    // clock it was opened on unless `focusClock` is false (it is on its way elsewhere).
    void finishTimeEntry(bool accept, bool focusClock = true);
    // The offsets of the zone a row shows, asked of the database only when the row's zone
    // or the zone's season changes.
    ZoneOffsets &rowOffsets(int row, const TTimeZoneEntry *zone);
    qint64 offsetMinutes(int row, const TTimeZoneEntry *zone, const QDateTime &utc, WallTime now);
    // Shows a row's label beside its list, the list narrowed to make room.
    void showLabel(int row);

    TZoneCatalogue m_catalogue;
    bool m_zoneIds = false; // the catalogue's keys are tz ids
    struct RowZone {
        const TTimeZoneEntry *entry = nullptr;
        ZoneOffsets offsets;
    };
    std::array<RowZone, Cities> m_rowZones{};
    std::array<QString, Cities> m_labels{};
    std::array<QString, Cities> m_keptZoneNames{}; // stored names the catalogue lacks
    std::array<bool, Cities> m_labelStored{};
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
