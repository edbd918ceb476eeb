// The one-second tick: when it runs (just after each second of the wall clock, again at
// once when the clock or its zone is set), and what it writes, in its fixed order.
#include "shell/MainForm.h"

#include "base/ClockText.h"
#include "base/TickSchedule.h"
#include "nettime/AutoSynch.h"
#include "nettime/NetworkTimePage.h"
#include "platform/ZoneFileReader.h"
#include "pages/AstronomicalPage.h"
#include "pages/CalendarPage.h"
#include "pages/CountdownPage.h"
#include "pages/StopWatchPage.h"
#include "shell/SmallDisplay.h"
#include "shell/TrayIcon.h"
#include "timezones/CityTime.h"
#include "timezones/InternationalPage.h"
#include "timezones/PlanBar.h"
#include "timezones/TrayToolTip.h"
#include "widgets/AnalogClock.h"
#include "widgets/GradientCaption.h"
#include "widgets/WindowSystem.h"

#include <QLabel>
#include <QTimeZone>

namespace {
// A zone clock's line in the tray's hint; a list showing no zone gives none.
void AddTrayLine(QList<TrayClockLine> &lines, const TInternationalPage::CityClock &clock)
{
    if (clock.text != QLatin1String(NoZoneClockText))
        lines.append({clock.name, clock.text, clock.day});
}
} // namespace

// ---- the tick -------------------------------------------------------------------------

void TMainForm::Timer1Timer()
{
    Tick(m_clock.now());
}

void TMainForm::Tick(const ClockReading &reading)
{
    CurrentLocalDateTime = WallTime::of(reading.local);
    const QTime local = reading.local.time();
    const quint32 count = m_clock.tickCount();

    // A tick that came late still runs the triggers of each second it passed over, in order;
    // the first tick after a sleep runs each trigger the sleep passed over once.
    for (const QDateTime &passed : PassedSeconds(m_lastTick, m_lastTickCount, reading, count)) {
        SecondOneSteps(passed);
        DailySynchTest(passed.time());
    }
    m_lastTick = reading;
    m_lastTickCount = count;

    SecondOneSteps(reading.local);
    FollowLocalDaylightSaving(reading);
    ShowTime(reading);

    if (FirstTick) {
        FirstTick = false;
        StartupSynchTest();
    }
    DailySynchTest(local);
}

bool TMainForm::WindowSeen() const
{
    return isVisible() && !isMinimized();
}

void TMainForm::ShowTime(const ClockReading &reading)
{
    const bool display24Hour = Display24Hour->isChecked();
    if (!WindowSeen()) {
        // Hidden or iconified: only what can be seen is written (the icon's hint, the icon
        // name, the small display); the window is brought up to date as it comes back.
        ShowTimeOutside(reading, display24Hour);
        m_windowBehind = true;
        return;
    }
    m_windowBehind = false;
    Y2K->ComputeCountdown(reading.local.date(), reading.local.time());
    WriteLocalClock(reading, display24Hour);
    ShowZoneClocks(reading, display24Hour, true);
    Y2K->WriteCountdownTexts();
}

void TMainForm::ShowTimeOutside(const ClockReading &reading, bool display24Hour)
{
    // In the tray with the small display closed and a tray that asks for its hint, nothing
    // outside the window shows the time: the hint is worked out when the tray asks for it.
    const bool smallShown = m_smallDisplay && m_smallDisplay->isVisible();
    if (!FirstTick && !smallShown && !HintPushed() && !isVisible())
        return;
    const LocalClockTexts texts =
        MakeLocalClockTexts(reading.local.time(), reading.utc.time(), display24Hour);
    WriteTitles(texts);
    ShowZoneClocks(reading, display24Hour, false);
}

bool TMainForm::HintPushed() const
{
    return m_trayIcon && !m_trayIcon->HintOnDemand();
}

QString TMainForm::TrayHint() const
{
    // Before the first tick the hint keeps its first text, as the tick would have left it.
    if (!m_lastTick.utc.isValid())
        return m_trayIcon ? m_trayIcon->RXT.toolTip() : QString();
    const ClockReading reading = m_clock.now();
    const bool display24Hour = Display24Hour->isChecked();
    const WallTime now = WallTime::of(reading.local);
    International->FollowYear(now);
    QList<TrayClockLine> lines;
    for (int row = 0; row < TInternationalPage::Cities; ++row)
        AddTrayLine(lines, International->CityClockAt(row, reading.utc, now, display24Hour));
    const LocalClockTexts texts =
        MakeLocalClockTexts(reading.local.time(), reading.utc.time(), display24Hour);
    return TrayToolTipText(texts.shortTitle, lines);
}

void TMainForm::CatchUp()
{
    // Only once the ticks run: the show handler makes the first one itself.
    if (!m_windowBehind || !m_lastTick.utc.isValid() || !WindowSeen())
        return;
    const ClockReading reading = m_clock.now();
    if (EpochSecond(m_lastTick) != EpochSecond(reading))
        Tick(reading); // the tick of this second, early; the timer's finds nothing new
    else
        ShowTime(reading);
}

void TMainForm::SecondOneSteps(const QDateTime &local)
{
    if (local.time().second() != 1)
        return;
    LocalTime->SetCalendarDate(WallTime::of(local));
    HourlySynchTest(local.time());
}

void TMainForm::OnTimer1()
{
    // A timer that fired before the second it was armed for has nothing new to show.
    TickNewSecond(m_clock.now());
    ArmTick();
}

void TMainForm::TickNewSecond(const ClockReading &reading)
{
    if (!m_lastTick.utc.isValid() || EpochSecond(m_lastTick) != EpochSecond(reading))
        Tick(reading);
}

void TMainForm::ArmTick()
{
    Timer1.start(MsToNextTick(m_clock.utcNow()));
}

void TMainForm::ClockChanged()
{
    // The clock was set: show the new time at once and count seconds from it, without
    // replaying the seconds the change stepped over. The kernel says the same as the machine
    // wakes, when the clock moved on by just the time asleep, as the boot-time counter did:
    // that is no change, and the tick goes on as after a sleep, running no second twice.
    if (!Timer1.isActive() ||
        !ClockKeptPace(m_lastTick, m_lastTickCount, m_clock.now(), m_clock.tickCount())) {
        TickAfresh();
        return;
    }
    Resumed();
}

void TMainForm::TickAfresh()
{
    RxClock1->refresh();
    if (!Timer1.isActive())
        return;
    Timer1.stop();
    m_lastTick = ClockReading();
    Timer1Timer();
    ArmTick();
}

void TMainForm::Resumed()
{
    // Timers count no time asleep: the tick armed before the sleep would come up to a
    // second late, the analog face's up to a minute. All read the clock now; the tick runs
    // the triggers the sleep passed over, each once, and is armed for the next second anew.
    StopWatch->CatchUp();
    RxClock1->refresh();
    if (!Timer1.isActive())
        return;
    Timer1.stop();
    TickNewSecond(m_clock.now());
    ArmTick();
}

void TMainForm::ZoneChanged()
{
    // Another zone is another daylight-saving name; the clocks follow at once. (A change of
    // daylight saving within the zone is seen by the tick.) The zone's file is read again
    // rather than taken from what was read before: the change may be new rules for the same
    // zone, from an update of the database.
    SystemZoneFiles().reread();
    m_clock.zoneChanged();
    ReadDayLightSavingName();
    International->Planner->SetLocalZone(SystemZoneFiles().systemZone());
    TickAfresh();
}

void TMainForm::WriteLocalClock(const ClockReading &reading, bool display24Hour)
{
    const LocalClockTexts texts =
        MakeLocalClockTexts(reading.local.time(), reading.utc.time(), display24Hour);
    if (TimeDisp->font().pointSize() != texts.clockPointSize) {
        QFont clockFont = TimeDisp->font();
        clockFont.setPointSize(texts.clockPointSize);
        TimeDisp->setFont(clockFont);
    }
    TimeDisp->setText(texts.clock);
    TimeDisp->show();

    RxGradientCaption1->setCaption(texts.caption);
    WriteTitles(texts);
    Astronomical->ShowUtc(texts.utc);
    Astronomical->ShowNextEclipse(reading.utc);
}

void TMainForm::WriteTitles(const LocalClockTexts &texts)
{
    if (m_smallDisplay)
        m_smallDisplay->SetCaption(texts.caption);

    m_applicationTitle = texts.shortTitle;
    // The icon name is what a window manager shows for the window while it is iconified.
    // Every write of it costs a round of X events, so it is written each second only while
    // it can be seen (iconified, not hidden in the tray), once at the first tick, and again
    // whenever the window is iconified.
    if (FirstTick || (isMinimized() && isVisible())) {
        setWindowIconText(texts.shortTitle);
        // Iconified, the window draws nothing that would send the new name on its way.
        if (isMinimized())
            SendWindowSystemRequests();
    }
}

void TMainForm::ShowZoneClocks(const ClockReading &reading, bool display24Hour, bool windowSeen)
{
    // The zone clocks are read each second for what shows them: the page (while the window
    // is seen), the small display and a tray that is sent its hint. Hidden, the page's
    // labels are left alone; they catch up as the window comes back.
    const bool small = m_smallDisplay && (windowSeen || m_smallDisplay->isVisible());
    const bool hint = HintPushed();
    if (!windowSeen && !small && !hint)
        return;
    International->FollowYear(CurrentLocalDateTime);
    if (windowSeen)
        International->TickPlanner(reading, display24Hour);
    QList<TrayClockLine> trayLines;
    for (int row = 0; row < TInternationalPage::Cities; ++row) {
        const TInternationalPage::CityClock clock =
            windowSeen ? International->UpdateCityClock(row, reading.utc, CurrentLocalDateTime,
                                                        display24Hour)
                       : International->CityClockAt(row, reading.utc, CurrentLocalDateTime,
                                                    display24Hour);
        if (small)
            m_smallDisplay->ShowCity(row, clock.name, clock.text);
        if (hint)
            AddTrayLine(trayLines, clock);
    }
    // The tray's hint: the window's short title, then the zone clocks.
    if (hint)
        m_trayIcon->SetHint(TrayToolTipText(m_applicationTitle, trayLines));
}
