#include "shell/MainForm.h"

#include "about/TarvikAbout.h"
#include "base/SleepWatch.h"
#include "nettime/AutoSynch.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/ServerListEditor.h"
#include "nettime/SynchController.h"
#include "pages/AstronomicalPage.h"
#include "pages/CalendarPage.h"
#include "pages/CountdownPage.h"
#include "pages/MoonPhase.h"
#include "pages/StopWatchPage.h"
#include "platform/ClockChangeWatch.h"
#include "platform/SystemZone.h"
#include "shell/PopupHints.h"
#include "shell/SmallDisplay.h"
#include "shell/TrayIcon.h"
#include "timezones/InternationalPage.h"
#include "widgets/AnalogClock.h"
#include "widgets/ClassicColours.h"
#include "widgets/ColorPopup.h"
#include "widgets/FontPopup.h"
#include "widgets/Fonts.h"
#include "widgets/GradientCaption.h"
#include "widgets/GroupFrame.h"
#include "widgets/Hint.h"
#include "widgets/Messages.h"
#include "widgets/PageKeys.h"
#include "widgets/StockIcons.h"
#include "widgets/TabBarStyle.h"
#include "widgets/WindowSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {
constexpr int clientWidth = 530;
constexpr int toolBarHeight = 27;
constexpr int timeGroupHeight = 124;
constexpr int statusBarHeight = 20;
constexpr int display24HourLeft = 186;
// The planner under the zone clocks adds two rows to the International Time page: its
// slider with the hours under its ticks, and a second line of its caption.
constexpr int plannerRows = 57;
constexpr int pagesHeight =
    424 - toolBarHeight - timeGroupHeight - statusBarHeight + plannerRows;
} // namespace

TMainForm::TMainForm(const Services &services, QWidget *parent)
    : QMainWindow(parent), m_services(services), m_clock(*services.clock)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Meridane"));
    setFont(ArialFont(13));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // One shot at a time, each armed for just after the next second of the wall clock.
    Timer1.setSingleShot(true);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &TMainForm::OnTimer1);
    auto *clockChanges = new ClockChangeWatch(this);
    connect(clockChanges, &ClockChangeWatch::clockChanged, this, &TMainForm::ClockChanged);
    connect(clockChanges, &ClockChangeWatch::zoneChanged, this, &TMainForm::ZoneChanged);
    if (services.sleepWatch)
        connect(services.sleepWatch, &SleepWatch::resumed, this, &TMainForm::Resumed);
    // Answered before the signal returns: the session manager waits for it before a logout.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainForm::CommitSessionData,
            Qt::DirectConnection);

    BuildMenus();
    BuildFrame();
    TarvikAbout1 = new TTarvikAbout(this);
    TarvikAbout1->setProperties(MeridaneAboutProperties());
    TarvikAbout1->applicationTitle = [this] { return applicationTitle(); };
    RunHandler([this] { FormCreate(); });
}

TMainForm::~TMainForm()
{
    // The icon may outlive the window; it must not ask a window that is gone for its hint.
    if (m_trayIcon)
        m_trayIcon->SetHintSource({});
}

void TMainForm::setSmallDisplay(TForm3 *smallDisplay)
{
    m_smallDisplay = smallDisplay;
    connect(m_smallDisplay, &TForm3::closed, this, &TMainForm::Restore1Click);
}

void TMainForm::setTrayIcon(TTrayIcon *trayIcon)
{
    m_trayIcon = trayIcon;
    // The icon comes once the window's first frame is on screen (paintEvent), or after a
    // second where the window is not drawn at once: started iconic, or on another desktop.
    QTimer::singleShot(1000, trayIcon, &TTrayIcon::Show);
    trayIcon->SetHintSource([this] { return TrayHint(); });
    connect(trayIcon, &TTrayIcon::restoreRequested, this, &TMainForm::Restore1Click);
    connect(trayIcon, &TTrayIcon::closeRequested, this, &TMainForm::Close1Click);
}

void TMainForm::BuildMenus()
{
    FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));

    auto item = [](QMenu *menu, const char *name, const QString &caption, const QString &hint) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        SetHint(action, hint);
        return action;
    };
    ConfigureTimeServers1 = item(FileMenu, "ConfigureTimeServers1",
                                 QStringLiteral("Configure Time Servers"),
                                 QStringLiteral("Click to edit time servers list"));
    SaveSettings1 = item(FileMenu, "SaveSettings1", QStringLiteral("&Save Settings"),
                         QStringLiteral("Click to save program settings"));
    FileMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    Smalldisplayonminimize = item(FileMenu, "Smalldisplayonminimize",
                                  QStringLiteral("S&mall display on minimize"),
                                  QStringLiteral("Check to display small time zone on minimize"));
    Smalldisplayonminimize->setCheckable(true);
    FileMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    FileExitItem = item(FileMenu, "FileExitItem", QStringLiteral("E&xit"),
                        QStringLiteral("Exit this application"));
    FileExitItem->setShortcut(QKeySequence::Quit);

    HelpContentsItem = item(HelpMenu, "HelpContentsItem", QStringLiteral("&Contents"),
                            QStringLiteral("Display the help contents screen"));
    HelpContentsItem->setShortcut(QKeySequence::HelpContents);
    Hints1 = item(HelpMenu, "Hints1", QStringLiteral("Hints"),
                  QStringLiteral("click here to turn hints on or off throughout the program"));
    Hints1->setCheckable(true);
    Hints1->setChecked(true);
    HelpMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    HelpAboutItem = item(HelpMenu, "HelpAboutItem", QStringLiteral("&About..."),
                         QStringLiteral("Show program information"));

    connect(ConfigureTimeServers1, &QAction::triggered, this, &TMainForm::ConfigureTimeServers1Click);
    connect(SaveSettings1, &QAction::triggered, this, &TMainForm::SaveSettings1Click);
    connect(FileExitItem, &QAction::triggered, this, &TMainForm::FileExit);
    connect(Hints1, &QAction::triggered, this, &TMainForm::Hints1Click);
    connect(Smalldisplayonminimize, &QAction::triggered, this,
            &TMainForm::SmalldisplayonminimizeClick);
    connect(HelpContentsItem, &QAction::triggered, this, &TMainForm::HelpContents);
    connect(HelpAboutItem, &QAction::triggered, this, &TMainForm::HelpAbout);
}

void TMainForm::BuildFrame()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    RxGradientCaption1 = new GradientCaption(central);
    RxGradientCaption1->setObjectName(QStringLiteral("RxGradientCaption1"));
    layout->addWidget(RxGradientCaption1);

    ToolBar1 = new QToolBar(central);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedSize(clientWidth, toolBarHeight);
    ToolBar1->setMovable(false);
    Synch = new QPushButton(QStringLiteral("Synchronize PC clock to Atomic Standards"), ToolBar1);
    Synch->setObjectName(QStringLiteral("Synch"));
    Synch->setIcon(RefreshIcon(*style()));
    ToolBar1->addWidget(Synch);
    connect(Synch, &QPushButton::clicked, this, &TMainForm::Button1Click);
    layout->addWidget(ToolBar1);

    Time = new QGroupBox(QStringLiteral("Local Time"), central);
    Time->setObjectName(QStringLiteral("Time"));
    Time->setFixedSize(clientWidth, timeGroupHeight);

    TimeDisp = new ClockLabel(QStringLiteral("00:00:00pm"), Time);
    TimeDisp->setObjectName(QStringLiteral("TimeDisp"));
    TimeDisp->setGeometry(9, 13, 391, 85);
    TimeDisp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TimeDisp->setForegroundRole(QPalette::WindowText); // the chosen clock colour, on button face
    QFont clockFont(QStringLiteral("Arial"), 42);
    clockFont.setBold(true);
    TimeDisp->setFont(clockFont);
    SetClassicColours(TimeDisp, ClassicColours::Blue);
    SetHint(TimeDisp, QStringLiteral("Current local time"));
    TimeDisp->hide();

    DayLightSavings = new QLabel(QStringLiteral("DayLight Saving Time"), Time);
    DayLightSavings->setObjectName(QStringLiteral("DayLightSavings"));
    DayLightSavings->move(11, 96);
    DayLightSavings->setFont(ArialFont(15, true, true));
    SetFaceTextColours(DayLightSavings, ClassicColours::Navy);
    // As tall as its line: a control left at Qt's first size would reach past the frame.
    DayLightSavings->setFixedSize(display24HourLeft - 11, DayLightSavings->sizeHint().height());

    Display24Hour = new QCheckBox(QStringLiteral("24 Hour Mode"), Time);
    Display24Hour->setObjectName(QStringLiteral("Display24Hour"));
    Display24Hour->move(display24HourLeft, 96);
    Display24Hour->setFont(ArialFont(15, true, true));
    SetFaceTextColours(Display24Hour, ClassicColours::Navy);
    // The box itself as on the light desktop: a black tick on white.
    QPalette box = Display24Hour->palette();
    box.setColor(QPalette::Base, ClassicColours::Window);
    box.setColor(QPalette::Text, ClassicColours::WindowText);
    Display24Hour->setPalette(box);
    Display24Hour->adjustSize();
    // The two stand side by side on one line: where a dark desktop gives them the classic
    // backing, it is one even band, not two blocks of different heights.
    const int lineHeight = std::max(DayLightSavings->height(), Display24Hour->height());
    DayLightSavings->setFixedHeight(lineHeight);
    Display24Hour->resize(Display24Hour->width(), lineHeight);
    SetHint(Display24Hour,
            QStringLiteral("Check for military time here and on the International Page"));

    SmallButton = new QPushButton(QStringLiteral("Small"), Time);
    SmallButton->setObjectName(QStringLiteral("SmallButton"));
    SmallButton->setGeometry(330, 98, 75, 21);
    connect(SmallButton, &QPushButton::clicked, this, &TMainForm::SmallButtonClick);

    RxClock1 = new AnalogClock(m_clock, Time);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));
    RxClock1->setGeometry(clientWidth - 117 - 6, 13, 117, 104);
    // The children keep the layout's places inside the frame the style draws; the group
    // grows as much as that needs.
    Time->setFixedHeight(std::max(timeGroupHeight, PlaceInFrame(Time).height()));
    layout->addWidget(Time);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(QStringLiteral("Pages"));
    PageControl1->setFixedSize(clientWidth, pagesHeight);
    PageControl1->tabBar()->setFont(ArialFont(13, true));
    // Compact tabs, so that all six captions fit across the window, each whole, and the
    // pages keep their height.
    UseTabBarStyle(PageControl1, QSize(12, 6));
    BuildPages();
    const struct {
        QWidget *page;
        const char *caption;
        const char *hint;
    } tabs[] = {
        {International, "International Time", "Display the time in various cities of the world"},
        {Internet, "Network Time", "Synchronize to one of many Internet time servers"},
        {LocalTime, "Calendar", "Display the local time and date"},
        {Astronomical, "Astronomical", "Display current astronomical events"},
        {StopWatch, "StopWatch", "Run a stop watch"},
        {Y2K, "Y2K", ""},
    };
    for (const auto &tab : tabs) {
        const int index = PageControl1->addTab(tab.page, QLatin1String(tab.caption));
        if (*tab.hint) {
            PageControl1->setTabToolTip(index, QLatin1String(tab.hint));
            tab.page->setStatusTip(QLatin1String(tab.hint));
        }
    }
    // A page whose groups had to make room for their frames asks for more than the layout's
    // height; the window grows with it.
    PageControl1->setFixedHeight(std::max(pagesHeight, PageControl1->minimumSizeHint().height()));
    layout->addWidget(PageControl1);
    setCentralWidget(central);
    TurnPagesFromAnywhere(PageControl1);

    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    SB->setFixedHeight(statusBarHeight);
    SB->setFont(ArialFont(13));
    setStatusBar(SB);
    // A message longer than the bar is cut off at its edge: the whole of it is the bar's hint.
    connect(SB, &QStatusBar::messageChanged, SB, [this](const QString &message) {
        const bool whole =
            SB->fontMetrics().horizontalAdvance(message) <= SB->contentsRect().width();
        SB->setToolTip(whole ? QString() : message);
    });

    setFixedSize(sizeHint());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TMainForm::BuildPages()
{
    International = new TInternationalPage;
    International->SetZoneSearch(&m_clock, m_services.zoneNames);
    International->SetClock(&m_clock);
    Internet = new TNetworkTimePage;
    LocalTime = new TCalendarPage(m_clock.localNow().date());
    Astronomical = new TAstronomicalPage;
    StopWatch = new TStopWatchPage(m_clock);
    Y2K = new TCountdownPage;

    Synchronisation = new SynchController(*Internet, m_clock, m_services.clockSetter,
                                          {m_services.timePort, m_services.ntpPort}, this);
    connect(Internet->Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Synchronisation, &SynchController::status, this, &TMainForm::ShowHint);
    connect(Synchronisation, &SynchController::trayAnimation, this, &TMainForm::AnimateTrayIcon);
    connect(Synchronisation, &SynchController::succeeded, this, &TMainForm::SynchSucceeded);
    connect(Synchronisation, &SynchController::ended, this, &TMainForm::SynchEnded);

    PopupMenu1 = new ColorPopupMenu(this);
    PopupMenu1->Attach(TimeDisp);
    for (QWidget *display : International->ColorDisplays() + Y2K->ColorDisplays())
        PopupMenu1->Attach(display);

    PopupMenu2 = new FontPopupMenu(this);
    for (QComboBox *list : International->City)
        PopupMenu2->Attach(list);
    // The six lists share the chosen font and its colour; only the name and size are stored.
    connect(PopupMenu2, &FontPopupMenu::fontChosen, International,
            [this](const QFont &font, const QColor &color) {
                International->SetCityFont(font);
                for (QComboBox *list : International->City)
                    SetListTextColor(list, color);
            });

    // Each zone clock is named from its own pop-up menu, beside Color (on the clock) and
    // Font (on its list). The colour menu is shared with displays that are no zone clock.
    const auto nameClockItem = [this](ControlPopupMenu *menu, const char *name) {
        QAction *item = menu->addAction(QStringLiteral("Name This Clock\u2026"));
        item->setObjectName(QLatin1String(name));
        SetHint(item, QStringLiteral("Give this clock a name of your own"));
        connect(item, &QAction::triggered, this,
                [this, menu] { International->NameClock(International->RowOf(menu->target())); });
        connect(menu, &QMenu::aboutToShow, item,
                [this, menu, item] { item->setVisible(International->RowOf(menu->target()) >= 0); });
        return item;
    };
    NameClock1 = nameClockItem(PopupMenu1, "NameClock1");
    NameClock2 = nameClockItem(PopupMenu2, "NameClock2");
}

// ---- creation -------------------------------------------------------------------------

void TMainForm::FormCreate()
{
    InstallMinimizeHandler();
    // The operating system's version is not needed: the zone database is found by its path.
    SetCurrentMonth();
    ReadDayLightSavingName();
    ShowCurrentMoonPhase();
    StopWatch->ResetTexts();
    PageControl1->setCurrentWidget(LocalTime);
    LoadSideTexts();
    StopWatch->DisableStopButton();
    Synch->setFixedWidth(ToolBar1->width() - 4);
    Internet->SelectStartupSynchPeriod();
    // A server list file that cannot be read ends the creation here: the built-in list stays,
    // and FirstTick is never set, so this run makes no start-up synchronisation.
    Internet->LoadServerListFile();
    FirstTick = true;
}

void TMainForm::SetCurrentMonth()
{
    // The calendar holds today's date here; the meteor page opens on that month's shower.
    Astronomical->SelectMeteorTab(LocalTime->SetCurrentMonth());
}

void TMainForm::ShowCurrentMoonPhase()
{
    Astronomical->ShowMoonPhase(SecondsSince1900(m_clock.utcNow()));
}

void TMainForm::LoadSideTexts()
{
    // One chain: a file that cannot be read leaves its own note and the later ones empty.
    Astronomical->LoadSideTexts();
    Y2K->LoadSideText();
}

void TMainForm::ReadDayLightSavingName()
{
    ReadDayLightSavingName(m_clock.utcNow());
}

void TMainForm::ReadDayLightSavingName(const QDateTime &instant)
{
    // The zone's full name is set smaller where it would otherwise run into the check box.
    const ZoneNames names = SystemZoneNames(instant);
    DayLightSavings->setText(names.longName);
    FitLabelFont(DayLightSavings, ArialFont(15, true, true), {names.longName},
                 DayLightSavings->width());
}

void TMainForm::FollowLocalDaylightSaving(const ClockReading &reading)
{
    // The two readings are one instant, so their difference is the zone's offset exactly; it
    // changes only when the zone enters or leaves daylight time, or the zone is changed.
    const qint64 offsetMs =
        reading.utc.msecsTo(QDateTime(reading.local.date(), reading.local.time(), Qt::UTC));
    if (m_localOffsetMs && *m_localOffsetMs != offsetMs)
        ReadDayLightSavingName(reading.utc);
    m_localOffsetMs = offsetMs;
}

// ---- show -----------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (const QWindow *window = windowHandle())
            connect(window, &QWindow::windowStateChanged, this, &TMainForm::WindowStateRequested);
        FormShow();
        return;
    }
    CatchUp();
}

void TMainForm::FormShow()
{
    // The catalogue's and the settings file's temporary objects are released as each
    // step returns, whether it succeeded or not.
    try {
        LoadTimeZones();
        LoadSettings();
        m_settingsLoaded = true;
    } catch (const std::exception &) {
        ShowMessage({QStringLiteral("Could not open Meridane.ini file"), QStringLiteral("File Error"),
                     UserMessage::Kind::Information});
        return;
    }
    // The first tick runs now, before the window is first painted, so its first frame
    // already shows the time; the next one comes just after the next wall-clock second.
    Timer1Timer();
    ArmTick();
}

void TMainForm::LoadTimeZones()
{
    if (m_services.zones)
        International->LoadTimeZones(*m_services.zones, m_clock.localNow().date().year());
}

// ---- close ----------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent *event)
{
    const bool ticking = Timer1.isActive();
    const bool stopWatchRunning = StopWatch->IsRunning();
    const std::optional<QString> failure = FailureOf([this] { FormClose(); });
    if (!failure)
        return;
    if (m_sessionEnding) {
        // The session is going: a question would hold up the logout and then be killed with
        // it. The cause goes to the session's log instead.
        qWarning("%s The settings have not been saved.", qPrintable(*failure));
        International->FreeZoneEntries();
        return;
    }
    // The settings could not be saved. The clocks go on while the user decides whether to
    // end without them or to keep the window open and mend the cause.
    if (ticking)
        ArmTick();
    if (stopWatchRunning)
        StopWatch->ResumeTimer();
    const bool closeAnyway = AskUser(
        {*failure + QStringLiteral("\n\nThe settings have not been saved. Close Meridane anyway?"),
         QStringLiteral("Meridane"), UserMessage::Kind::Question,
         QStringLiteral("Close Without Saving"), QStringLiteral("Keep Open")});
    if (!closeAnyway) {
        event->ignore();
        return;
    }
    Timer1.stop();
    StopWatch->StopTimer();
    International->FreeZoneEntries();
}

void TMainForm::FormClose()
{
    Timer1.stop();
    StopWatch->StopTimer();
    // Settings that were never read (the show handler failed) are not written back over the
    // user's stored ones; File > Save Settings still writes them when asked to.
    if (m_settingsLoaded)
        SaveSettings();
    International->FreeZoneEntries();
}


// ---- commands -------------------------------------------------------------------------

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Enter that no control took presses the stopwatch's default button, as in a dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && PageControl1->currentWidget() == StopWatch && StopWatch->PressDefaultButton())
        return;
    QMainWindow::keyPressEvent(event);
}

void TMainForm::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Queued: the frame is sent to the screen when this drawing ends, before the icon docks.
    if (!m_paintedOnce && m_trayIcon) {
        m_paintedOnce = true;
        QMetaObject::invokeMethod(m_trayIcon, &TTrayIcon::Show, Qt::QueuedConnection);
    }
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::ShowHint(const QString &hint)
{
    SB->showMessage(hint);
}

void TMainForm::Restore1Click()
{
    // Under Wayland a window can neither raise itself nor leave the minimised state: shown
    // afresh, it comes back where the compositor puts new windows. One that has the keyboard
    // is in front already and stays where it is.
    if (CompositorPlacesWindows() && isVisible() && !isActiveWindow())
        hide();
    showNormal();
    raise();
    activateWindow();
    if (m_smallDisplay)
        m_smallDisplay->hide();
}

void TMainForm::SaveSettings1Click()
{
    RunHandler([this] { SaveSettings(); });
}

void TMainForm::FileExit()
{
    close();
}

void TMainForm::EndSession()
{
    if (m_sessionEnding)
        return;
    m_sessionEnding = true;
    // The window may be hidden in the tray, or behind a dialog of its own: closing it runs
    // the close handler either way, but only the last window seen ends the event loop, so
    // the run is ended here. Every event loop ends with it, a dialog's too.
    close();
    QCoreApplication::exit(0);
}

void TMainForm::CommitSessionData()
{
    // Settings never read are not written over the stored ones, as on close.
    if (!m_settingsLoaded)
        return;
    if (const std::optional<QString> failure = FailureOf([this] { SaveSettings(); }))
        qWarning("%s The settings have not been saved.", qPrintable(*failure));
}

void TMainForm::Hints1Click()
{
    // The item's check mark has already turned over; the pop-up hints follow it.
    SetPopupHintsEnabled(Hints1->isChecked());
}

// ---- server list and automatic synchronisation ---------------------------------------

void TMainForm::ConfigureTimeServers1Click()
{
    TForm4 Form4(this);
    if (Form4.exec() != QDialog::Accepted)
        return;
    RunHandler([this] { Internet->LoadServerListFile(); });
}

void TMainForm::StartupSynchTest()
{
    if (StartupSynchDue(Internet->AutoSynchSettings()))
        RunAutoSynch();
}

void TMainForm::HourlySynchTest(QTime local)
{
    if (HourlySynchDue(Internet->AutoSynchSettings(), local))
        RunAutoSynch();
}

void TMainForm::DailySynchTest(QTime local)
{
    if (DailySynchDue(Internet->AutoSynchSettings(), local))
        RunAutoSynch();
}

void TMainForm::RunAutoSynch()
{
    StartSynch(SynchOrigin::Automatic);
}
