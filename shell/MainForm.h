#pragma once

#include "base/TimeSource.h"
#include "base/WallTime.h"
#include "shell/Services.h"
#include "widgets/ClockLabel.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <optional>

class AnalogClock;
class ColorPopupMenu;
class FontPopupMenu;
class GradientCaption;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class SynchController;
class TAstronomicalPage;
class TCalendarPage;
class TCountdownPage;
class TForm3;
class TInternationalPage;
class TNetworkTimePage;
class TStopWatchPage;
class TTarvikAbout;
class TTrayIcon;
struct ClockReading;
struct LocalClockTexts;
enum class SynchOrigin;

// The main window: owns the frame, the one-second tick and the order in which creation,
// show, tick and close run. Each page is a widget of its own that offers the operations
// these steps call, one call per step.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(const Services &services, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The small display window, created after this one; the tick fills it.
    void setSmallDisplay(TForm3 *smallDisplay);
    // The notification-area icon: the tick writes its hint, a synchronisation turns its
    // globe, and its menu and clicks come back here.
    void setTrayIcon(TTrayIcon *trayIcon);

    // The text of the task-bar button and the notification-area hint.
    QString applicationTitle() const { return m_applicationTitle; }

    // Whether a synchronisation started by Button1Click is still running.
    bool SynchRunning() const;

    // Controls, named as on the form.
    GradientCaption *RxGradientCaption1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QPushButton *Synch = nullptr;
    QGroupBox *Time = nullptr;
    ClockLabel *TimeDisp = nullptr;
    QLabel *DayLightSavings = nullptr;
    QCheckBox *Display24Hour = nullptr;
    QPushButton *SmallButton = nullptr;
    AnalogClock *RxClock1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    TInternationalPage *International = nullptr;
    TNetworkTimePage *Internet = nullptr;
    TCalendarPage *LocalTime = nullptr;
    TAstronomicalPage *Astronomical = nullptr;
    TStopWatchPage *StopWatch = nullptr;
    TCountdownPage *Y2K = nullptr;
    QStatusBar *SB = nullptr;
    QMenu *FileMenu = nullptr;
    QMenu *HelpMenu = nullptr;
    QAction *ConfigureTimeServers1 = nullptr;
    QAction *SaveSettings1 = nullptr;
    QAction *Smalldisplayonminimize = nullptr;
    QAction *FileExitItem = nullptr;
    QAction *HelpContentsItem = nullptr;
    QAction *Hints1 = nullptr;
    QAction *HelpAboutItem = nullptr;
    ColorPopupMenu *PopupMenu1 = nullptr; // "Color" on the time displays
    FontPopupMenu *PopupMenu2 = nullptr;  // "Font" on the zone lists
    QAction *NameClock1 = nullptr;        // "Name This Clock…" on the zone clocks
    QAction *NameClock2 = nullptr;        // and on the zone lists
    TTarvikAbout *TarvikAbout1 = nullptr; // Help > About

    QTimer Timer1; // the one-second tick

    // Synchronisations with a time server and the drift figure they keep.
    SynchController *Synchronisation = nullptr;

    // State of the window.
    WallTime CurrentLocalDateTime;
    bool FirstTick = false;

public slots:
    // One pass of the one-second tick, with the time read now.
    void Timer1Timer();
    void ShowHint(const QString &hint);
    void Restore1Click();
    void Button1Click();
    void SaveSettings1Click();
    void ConfigureTimeServers1Click();
    void FileExit();
    // The system or the desktop asks the program to end (SIGTERM from a logout, the session
    // or systemd; SIGHUP): the window closes as by File > Exit, saving the settings, and the
    // program ends. With nobody there to answer, nothing is asked.
    void EndSession();
    // The session manager asks, before a logout, that what the user changed be kept. The
    // settings are saved now; ending is the session manager's to ask for afterwards, and a
    // logout it cancels leaves the program running.
    void CommitSessionData();
    void Hints1Click();
    void HelpContents();
    void HelpAbout();
    void AppMinimize();
    void SmallButtonClick();
    void SmalldisplayonminimizeClick();
    void Close1Click();

protected:
    // What the automatic synchronisation triggers run: an exchange that never steps the
    // clock further than it may unasked. Tests count the calls here instead of starting
    // exchanges.
    virtual void RunAutoSynch();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    // A change of state asked of the windowing system, as the window's own title-bar buttons
    // ask it: the one way a minimise under Wayland reaches the program.
    void WindowStateRequested(Qt::WindowState state);

private:
    void BuildMenus();
    void BuildFrame();
    void BuildPages();

    void FormCreate();
    void FormShow();
    void FormClose();

    // Steps of the handlers, in their fixed places.
    void InstallMinimizeHandler();
    void SetCurrentMonth();
    void ReadDayLightSavingName();
    void ReadDayLightSavingName(const QDateTime &instant);
    // Reads the name again when the PC's zone has moved between standard and daylight time
    // since the last tick (its offset from UTC changed).
    void FollowLocalDaylightSaving(const ClockReading &reading);
    void ShowCurrentMoonPhase();
    void LoadSideTexts();
    void LoadTimeZones();
    void LoadSettings();
    void SaveSettings();
    // Whether the main window can be seen: shown, and not iconified.
    bool WindowSeen() const;
    // The tick's writes: all of them while the window is seen, otherwise only those shown
    // outside it (icon hint and name, small display).
    void ShowTime(const ClockReading &reading);
    void ShowTimeOutside(const ClockReading &reading, bool display24Hour);
    bool HintPushed() const;  // the tray is sent its hint each second
    QString TrayHint() const; // the tray's hint for this moment, when the tray asks for it
    // Brings a window that comes back into sight up to date before it is drawn.
    void CatchUp();
    void WriteLocalClock(const ClockReading &reading, bool display24Hour);
    void WriteTitles(const LocalClockTexts &texts);
    // The zone clocks of one tick: on the page (while the window is seen), the small display
    // and the tray's hint.
    void ShowZoneClocks(const ClockReading &reading, bool display24Hour, bool windowSeen);
    void Tick(const ClockReading &reading);
    // The steps of local second 1 (the calendar's date, the hourly synchronisation).
    void SecondOneSteps(const QDateTime &local);
    void OnTimer1();
    void ArmTick();
    void ClockChanged();
    void ZoneChanged();
    // Shows the time at once and counts seconds from it, replaying none.
    void TickAfresh();
    // The machine woke: every clock is made current at once.
    void Resumed();
    // The tick of this reading's second, unless that second's tick already ran.
    void TickNewSecond(const ClockReading &reading);
    void HourlySynchTest(QTime local);
    void StartupSynchTest();
    void DailySynchTest(QTime local);

    // The window's side of a synchronisation, on this window's thread.
    void StartSynch(SynchOrigin origin);
    void SynchSucceeded(qint64 serverSince1900, const QString &statusText);
    void SynchEnded();
    void AnimateTrayIcon(bool on);
    bool TrayShown() const;

    Services m_services;
    TimeSource &m_clock;
    ClockReading m_lastTick; // what the previous tick read; invalid before the first
    quint32 m_lastTickCount = 0; // the boot-time counter at that tick
    std::optional<qint64> m_localOffsetMs; // the PC's local clock ahead of UTC at that tick
    bool m_settingsLoaded = false; // the show handler applied the stored settings
    bool m_sessionEnding = false;  // EndSession is closing the window
    // Why the settings file was refused at start (a pipe, a device, far too large, ...),
    // while the file under that name is not ours: a save asks before writing over it.
    std::optional<QString> m_settingsRefused;
    TForm3 *m_smallDisplay = nullptr;
    // Either may go first: the icon is let go of when it ends before the window.
    QPointer<TTrayIcon> m_trayIcon;
    QString m_applicationTitle = QStringLiteral("Meridane");
    bool m_shownOnce = false;
    bool m_paintedOnce = false;
    // A tick ran while the window could not be seen: what it shows is behind the clock.
    bool m_windowBehind = false;
};
