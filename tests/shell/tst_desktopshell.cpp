#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScratchDirectory.h"
#include "ZoneFixtures.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/SynchController.h"
#include "pages/AstronomicalPage.h"
#include "pages/CalendarGrid.h"
#include "pages/CalendarPage.h"
#include "pages/CountdownPage.h"
#include "pages/StopWatchPage.h"
#include "shell/MainForm.h"
#include "shell/SmallDisplay.h"
#include "shell/TrayIcon.h"
#include "timezones/InternationalPage.h"
#include "widgets/AnalogClock.h"
#include "widgets/ColorPopup.h"
#include "widgets/FontPopup.h"
#include "widgets/GradientCaption.h"
#include "widgets/GroupFrame.h"
#include "widgets/SettingsColor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace {
QList<ZoneRecord> threeZones()
{
    return {ZoneOf(QStringLiteral("Zone A"), QStringLiteral("(UTC) Zone A"), ZoneRules(0)),
            ZoneOf(QStringLiteral("Zone B"), QStringLiteral("(UTC+01:00) Zone B"), ZoneRules(-60)),
            ZoneOf(QStringLiteral("Zone C"), QStringLiteral("(UTC+02:00) Zone C"), ZoneRules(-120))};
}

// The program's windows as main() wires them: the main window, the small display and the
// notification-area icon, on a fake clock with the side files beside them, shown and ticked
// once.
struct Desktop {
    enum class Shown { Yes, No };
    explicit Desktop(bool trayAvailable = true, Shown shown = Shown::Yes)
    {
        dir.copyProgramData();
        clock.setLocal(QDate(2026, 7, 1), QTime(13, 5, 9));
        tray.SetAvailableForTesting(trayAvailable);
        Services services;
        services.clock = &clock;
        services.zones = &zones;
        services.settingsFile = dir.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<TMainForm>(services);
        form->setSmallDisplay(&smallDisplay);
        form->setTrayIcon(&tray);
        if (shown == Shown::No)
            return;
        form->show();
        tick();
    }
    void tick()
    {
        clock.advance(1000);
        form->Timer1Timer();
    }

    ScratchDirectory dir;
    MessageCollector messages;
    FakeTimeSource clock;
    FixtureZoneSource zones{threeZones()};
    TTrayIcon tray;
    TForm3 smallDisplay;
    std::unique_ptr<TMainForm> form;
};

// Everything the main window shows that the tick or the stopwatch writes, read at once.
QStringList shownClocks(const TMainForm &form)
{
    QStringList texts{form.TimeDisp->text(), form.RxGradientCaption1->caption(),
                      form.Astronomical->UTC->text(),
                      form.Y2K->Y2KCountDown->text(), form.Y2K->Y2KMonthCountDown->text(),
                      form.LocalTime->Cal->date().toString(Qt::ISODate),
                      form.StopWatch->SWTime->text()};
    for (const QLabel *clock : form.International->CityTime)
        texts << clock->text();
    return texts;
}

// Answers the next modal dialog to open: `act` gets it once it is shown.
template <typename Act> void whenDialogOpens(Act act)
{
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        act(QApplication::activeModalWidget());
    });
}
} // namespace

// The notification-area icon, the small display and the states between them; the colour
// and font pop-ups; the keys of the menus.
class DesktopShellTest : public QObject
{
    Q_OBJECT
private slots:
    void minimiseLeavesOnlyTheIcon();
    void iconComesWithTheFirstFrame();
    void iconEndingBeforeTheWindow();
    void trayHintListsTheZoneClocks();
    void trayHintWorkedOutWhenAskedFor_data();
    void trayHintWorkedOutWhenAskedFor();
    void smallButtonShowsTheSmallDisplayFromNowOn();
    void longZoneNamesFitTheSmallDisplay_data();
    void longZoneNamesFitTheSmallDisplay();
    void restoreComesBackFromEveryState_data();
    void restoreComesBackFromEveryState();
    void trayClicksRestoreOnce_data();
    void trayClicksRestoreOnce();
    void comesBackCurrentAfterMinutesAway_data();
    void comesBackCurrentAfterMinutesAway();
    void minimiseButtonHidesToTheIcon();
    void minimiseOnlyAskedOfTheCompositor_data();
    void minimiseOnlyAskedOfTheCompositor();
    void withoutATrayMinimisingStaysReachable();
    void closeFromTheIconEndsWithoutSaving();
    void synchronisationTurnsTheGlobe();
    void colourChosenOrCancelled();
    void fontSpreadsToAllSixListsAndOnlyNameAndSizeAreStored();
    void fontColourSpreadsToAllSixListsAndIsNotStored();
    void menuKeys();
};

void DesktopShellTest::minimiseLeavesOnlyTheIcon()
{
    Desktop d;
    d.form->AppMinimize();
    QVERIFY(!d.form->isVisible()); // hidden: no task-bar button either
    QVERIFY(!d.smallDisplay.isVisible());

    // The icon's hint keeps the time.
    d.tick();
    QCOMPARE(d.tray.RXT.toolTip().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Meridane -  1:05:11"));
}

// Docking the icon would hold back the window's first frame: it comes once that frame is
// drawn, or at once when the window goes to the tray before it was ever drawn.
void DesktopShellTest::iconComesWithTheFirstFrame()
{
    Desktop drawn(true, Desktop::Shown::No);
    QTest::qWait(50);
    QVERIFY(!drawn.tray.IsShown()); // nothing drawn yet
    drawn.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(drawn.form.get()));
    QTRY_VERIFY(drawn.tray.IsShown());

    Desktop neverDrawn(true, Desktop::Shown::No);
    neverDrawn.form->AppMinimize();
    QVERIFY(neverDrawn.tray.IsShown());
    QVERIFY(!neverDrawn.form->isVisible());
}

// main() ends the icon before the window: the window ticks, minimises and ends without it.
void DesktopShellTest::iconEndingBeforeTheWindow()
{
    Desktop d;
    auto icon = std::make_unique<TTrayIcon>();
    icon->SetAvailableForTesting(true);
    d.form->setTrayIcon(icon.get());
    icon.reset();
    d.tick();
    d.form->AppMinimize(); // no icon to come back by: an ordinary minimise
    QVERIFY(d.form->isVisible());
    QVERIFY(d.form->isMinimized());
    d.tick();
    QVERIFY(d.form->windowIconText().startsWith(QStringLiteral("Meridane - ")));
    d.form.reset();
}

// The icon's hint: the window's short title, then every zone clock under its label or its
// zone's name, with its day when that is not the PC's.
void DesktopShellTest::trayHintListsTheZoneClocks()
{
    Desktop d;
    d.form->International->SetClockLabel(1, QStringLiteral("Office"));
    d.form->International->SetClockLabel(4, QStringLiteral("Mum"));
    d.tick();
    QCOMPARE(d.tray.RXT.toolTip(), QStringLiteral("Meridane -  1:05:11\n"
                                                  "Zone A: 1:05:11pm\n"
                                                  "Office: 2:05:11pm\n"
                                                  "Zone C: 3:05:11pm\n"
                                                  "Zone A: 1:05:11pm\n"
                                                  "Mum: 1:05:11pm\n"
                                                  "Zone A: 1:05:11pm"));

    d.form->Display24Hour->setChecked(true);
    d.clock.setLocal(QDate(2026, 7, 1), QTime(22, 59, 59));
    d.tick();
    QCOMPARE(d.tray.RXT.toolTip(), QStringLiteral("Meridane - 23:00:00\n"
                                                  "Zone A: 23:00:00\n"
                                                  "Office: 0:00:00, next day\n"
                                                  "Zone C: 1:00:00, next day\n"
                                                  "Zone A: 23:00:00\n"
                                                  "Mum: 23:00:00\n"
                                                  "Zone A: 23:00:00"));
}

void DesktopShellTest::trayHintWorkedOutWhenAskedFor_data()
{
    QTest::addColumn<bool>("away");
    QTest::newRow("in the tray") << true;
    QTest::newRow("window shown") << false;
}

void DesktopShellTest::trayHintWorkedOutWhenAskedFor()
{
    // A tray on the X display asks for the icon's hint as the pointer rests on it. There the
    // ticks leave the hint alone, and what the tray gets when it asks is what a tray sent
    // every change shows at that moment, zone clocks and a midnight between them included.
    QFETCH(bool, away);
    Desktop asked, sent;
    asked.tray.SetHintOnDemandForTesting(true);
    sent.tray.SetHintOnDemandForTesting(false);
    for (Desktop *desktop : {&asked, &sent}) {
        desktop->form->International->SetClockLabel(1, QStringLiteral("Office"));
        desktop->clock.setLocal(QDate(2026, 7, 1), QTime(23, 58, 30), 2 * 3600);
        desktop->tick();
        if (away)
            desktop->form->AppMinimize();
    }
    const QString before = asked.tray.RXT.toolTip();
    for (int second = 0; second < 90; ++second) {
        asked.tick();
        sent.tick();
    }
    QCOMPARE(asked.tray.RXT.toolTip(), before); // nobody asked: nothing worked out

    QHelpEvent ask(QEvent::ToolTip, QPoint(), QPoint());
    QCoreApplication::sendEvent(&asked.tray.RXT, &ask);
    QCOMPARE(asked.tray.RXT.toolTip(), sent.tray.RXT.toolTip());
    QCOMPARE(asked.tray.RXT.toolTip().section(QLatin1Char('\n'), 0, 2),
             QStringLiteral("Meridane - 12:00:01\n"
                            "Zone A: 10:00:01pm, previous day\n"
                            "Office: 11:00:01pm, previous day"));

    // Asked between two ticks, it reads the clock then.
    asked.clock.advance(1000);
    QCoreApplication::sendEvent(&asked.tray.RXT, &ask);
    QVERIFY(asked.tray.RXT.toolTip().startsWith(QStringLiteral("Meridane - 12:00:02\n")));
}

void DesktopShellTest::smallButtonShowsTheSmallDisplayFromNowOn()
{
    Desktop d;
    QVERIFY(!d.form->Smalldisplayonminimize->isChecked());
    d.form->SmallButton->click();
    QVERIFY(d.form->Smalldisplayonminimize->isChecked());
    QVERIFY(!d.form->isVisible());
    QVERIFY(d.smallDisplay.isVisible());

    // Filled by every tick while it shows; the hidden main window catches up as it comes
    // back, so both show the same second.
    d.tick();
    QCOMPARE(d.smallDisplay.CT[0]->text(), QStringLiteral(" 1:05:11pm"));
    QCOMPARE(d.smallDisplay.windowTitle(), QStringLiteral("Meridane - Local Time is  1:05:11"));
    d.form->Restore1Click();
    for (int i = 0; i < TForm3::Cities; ++i) {
        QCOMPARE(d.smallDisplay.CT[size_t(i)]->text(),
                 d.form->International->CityTime[size_t(i)]->text());
        QCOMPARE(d.smallDisplay.city[size_t(i)]->toolTip(),
                 d.form->International->City[size_t(i)]->currentText());
    }

    // Every later minimise shows it too, until the menu item is unchecked.
    d.form->Restore1Click();
    d.form->AppMinimize();
    QVERIFY(d.smallDisplay.isVisible());
    d.form->Restore1Click();
    d.form->Smalldisplayonminimize->trigger();
    QVERIFY(!d.form->Smalldisplayonminimize->isChecked());
    d.form->AppMinimize();
    QVERIFY(!d.smallDisplay.isVisible());
    QVERIFY(!d.form->isVisible());
}

void DesktopShellTest::restoreComesBackFromEveryState_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("by");
    for (const char *from : {"normal", "hidden", "small"})
        for (const char *by : {"Restore", "click", "double-click", "closing the small display"}) {
            if (QByteArray(by) == "closing the small display" && QByteArray(from) != "small")
                continue;
            QTest::addRow("%s, %s", from, by) << QString::fromLatin1(from) << QString::fromLatin1(by);
        }
}

void DesktopShellTest::restoreComesBackFromEveryState()
{
    QFETCH(QString, from);
    QFETCH(QString, by);
    Desktop d;
    if (from == QLatin1String("hidden"))
        d.form->AppMinimize();
    else if (from == QLatin1String("small"))
        d.form->SmallButtonClick();

    if (by == QLatin1String("Restore"))
        d.tray.Restore1->trigger();
    else if (by == QLatin1String("click"))
        emit d.tray.RXT.activated(QSystemTrayIcon::Trigger);
    else if (by == QLatin1String("double-click")) {
        // An XEmbed tray reports the first press, then the double-click.
        emit d.tray.RXT.activated(QSystemTrayIcon::Trigger);
        emit d.tray.RXT.activated(QSystemTrayIcon::DoubleClick);
    } else
        d.smallDisplay.close();

    QVERIFY(d.form->isVisible());
    QVERIFY(!d.form->isMinimized());
    QVERIFY(!d.smallDisplay.isVisible());
    QVERIFY(d.form->Timer1.isActive()); // the show handler did not run again: still ticking
}

using Reasons = QList<QSystemTrayIcon::ActivationReason>;

void DesktopShellTest::trayClicksRestoreOnce_data()
{
    QTest::addColumn<Reasons>("reasons");
    QTest::addColumn<int>("restores");
    // One click, in either kind of tray (a StatusNotifierItem host sends Activate for it).
    QTest::newRow("click") << Reasons{QSystemTrayIcon::Trigger} << 1;
    // An XEmbed tray's double-click: its first press has restored, the rest adds nothing.
    QTest::newRow("double-click") << Reasons{QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}
                                  << 1;
    QTest::newRow("double-click alone") << Reasons{QSystemTrayIcon::DoubleClick} << 1;
    QTest::newRow("two double-clicks")
        << Reasons{QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Trigger,
                   QSystemTrayIcon::DoubleClick}
        << 2;
    QTest::newRow("two clicks") << Reasons{QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger} << 2;
    // The menu's button and the middle button do not restore.
    QTest::newRow("menu") << Reasons{QSystemTrayIcon::Context} << 0;
    QTest::newRow("middle click") << Reasons{QSystemTrayIcon::MiddleClick} << 0;
}

void DesktopShellTest::trayClicksRestoreOnce()
{
    QFETCH(Reasons, reasons);
    QFETCH(int, restores);
    Desktop d;
    d.form->AppMinimize();
    QVERIFY(!d.form->isVisible());
    const QSignalSpy restoreRequested(&d.tray, &TTrayIcon::restoreRequested);
    for (const QSystemTrayIcon::ActivationReason reason : reasons) {
        emit d.tray.RXT.activated(reason);
        QCoreApplication::processEvents();
    }
    QCOMPARE(restoreRequested.count(), restores);
    // Restoring is never a toggle: whatever came after, a restored window stays in sight.
    QCOMPARE(d.form->isVisible(), restores > 0);
    QVERIFY(!d.form->isMinimized());
}

void DesktopShellTest::comesBackCurrentAfterMinutesAway_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<bool>("tray");
    QTest::newRow("in the tray") << QStringLiteral("hidden") << true;
    QTest::newRow("small display") << QStringLiteral("small") << true;
    QTest::newRow("iconified, no tray") << QStringLiteral("iconified") << false;
}

void DesktopShellTest::comesBackCurrentAfterMinutesAway()
{
    // Two windows on one clock, the stopwatch running on its page in both: one goes away for
    // three minutes across midnight and comes back, the other stays in sight. The moment the
    // first is back, every clock it shows is what the second shows.
    QFETCH(QString, away);
    QFETCH(bool, tray);
    Desktop d(tray), seen(tray);
    for (Desktop *desktop : {&d, &seen}) {
        desktop->clock.setLocal(QDate(2026, 7, 1), QTime(23, 58, 30), 2 * 3600);
        desktop->form->PageControl1->setCurrentWidget(desktop->form->StopWatch);
        desktop->form->StopWatch->Start->click();
        desktop->form->StopWatch->Timer2Timer(); // its first reading of the counter
        desktop->tick();
    }
    if (away == QLatin1String("small"))
        d.form->SmallButtonClick();
    else if (away == QLatin1String("hidden"))
        d.form->AppMinimize();
    else
        d.form->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(d.form->isMinimized() || !d.form->isVisible());
    QVERIFY(d.form->StopWatch->Timer2.interval() > TStopWatchPage::SeenInterval); // asleep

    const QString before = d.form->TimeDisp->text();
    for (int second = 0; second < 180; ++second) {
        d.tick();
        seen.tick();
        seen.form->StopWatch->Timer2Timer();
    }
    QCOMPARE(d.form->TimeDisp->text(), before); // nothing written that cannot be seen
    // What can be seen outside the window followed every second.
    QVERIFY(d.tray.RXT.toolTip().startsWith(QStringLiteral("Meridane - 12:01:31\n")));
    QCOMPARE(d.tray.RXT.toolTip(), seen.tray.RXT.toolTip()); // the zone clocks' lines too
    if (away == QLatin1String("small"))
        QCOMPARE(d.smallDisplay.CT[0]->text(), seen.smallDisplay.CT[0]->text());
    if (away == QLatin1String("iconified"))
        QCOMPARE(d.form->windowIconText(), QStringLiteral("Meridane - 12:01:31"));

    d.form->Restore1Click();
    QVERIFY(d.form->isVisible() && !d.form->isMinimized());
    const QStringList shown = shownClocks(*d.form);
    QCOMPARE(shown, shownClocks(*seen.form));
    QCOMPARE(shown.first(), QStringLiteral("12:01:31am"));
    QCOMPARE(shown.last(), seen.form->International->CityTime[5]->text());
    QCOMPARE(d.form->StopWatch->SWTime->text(), QStringLiteral(" 0:03:01.000"));
    QCOMPARE(d.form->StopWatch->Timer2.interval(), TStopWatchPage::SeenInterval);
    // The analog face wakes by itself once a minute while in sight; hidden, it slept.
    if (away != QLatin1String("iconified"))
        QCOMPARE(d.form->RxClock1->shownTime(), QTime(0, 1));
}

void DesktopShellTest::minimiseButtonHidesToTheIcon()
{
    Desktop d;
    d.form->Smalldisplayonminimize->setChecked(true);
    d.form->setWindowState(Qt::WindowMinimized); // what the title bar's button does
    QTRY_VERIFY(!d.form->isVisible());
    QVERIFY(d.smallDisplay.isVisible());
    d.form->Restore1Click();
    QVERIFY(d.form->isVisible());
    QVERIFY(!d.form->isMinimized());
}

void DesktopShellTest::minimiseOnlyAskedOfTheCompositor_data()
{
    QTest::addColumn<bool>("trayAvailable");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

// Under Wayland the title bar's minimise button reaches the window only as a request: Qt
// reports the request, then the window as it was, and the widget never sees itself minimised.
void DesktopShellTest::minimiseOnlyAskedOfTheCompositor()
{
    QFETCH(bool, trayAvailable);
    Desktop d(trayAvailable);
    d.form->Smalldisplayonminimize->setChecked(true);
    QWindow *window = d.form->windowHandle();
    QVERIFY(window);
    emit window->windowStateChanged(Qt::WindowMinimized);
    emit window->windowStateChanged(Qt::WindowNoState);
    QTRY_VERIFY(d.smallDisplay.isVisible());
    // Hidden to the icon; without one the compositor keeps it, minimised, in its task bar.
    QCOMPARE(d.form->isVisible(), !trayAvailable);

    d.form->Restore1Click();
    QVERIFY(d.form->isVisible());
    QVERIFY(!d.smallDisplay.isVisible());
    // Other state changes asked of the compositor leave the window as it is.
    emit window->windowStateChanged(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    QVERIFY(d.form->isVisible());
    QVERIFY(!d.smallDisplay.isVisible());
}

void DesktopShellTest::withoutATrayMinimisingStaysReachable()
{
    Desktop d(/*trayAvailable=*/false);
    d.form->AppMinimize();
    // No icon to come back by: an ordinary minimise, with its task-bar button.
    QVERIFY(d.form->isVisible());
    QVERIFY(d.form->isMinimized());
    d.form->Restore1Click();
    QVERIFY(!d.form->isMinimized());

    d.form->SmallButtonClick();
    QVERIFY(d.form->isVisible());
    QVERIFY(d.smallDisplay.isVisible());
}

void DesktopShellTest::closeFromTheIconEndsWithoutSaving()
{
    Desktop d;
    d.form->Display24Hour->setChecked(true);
    QTimer::singleShot(0, d.tray.Close1, &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0); // the event loop ended
    QVERIFY(!QFile::exists(d.dir.filePath(QStringLiteral("Meridane.ini"))));
    QVERIFY(!d.form->Timer1.isActive());
}

void DesktopShellTest::synchronisationTurnsTheGlobe()
{
    Desktop d;
    QCOMPARE(d.tray.frameInterval, 150);
    QCOMPARE(d.tray.frameCount, 16);

    // On while the exchange runs, off when it ends: a server list of one address where
    // nothing listens fails at once.
    bool turningDuringExchange = false;
    connect(d.form->Synchronisation, &SynchController::trayAnimation, this,
            [&](bool on) { turningDuringExchange |= on && d.tray.IsAnimated(); });
    d.form->Internet->HostList->clear();
    d.form->Internet->HostList->addItem(QStringLiteral("127.0.0.1"));
    d.form->Internet->HostList->setCurrentIndex(0);
    d.form->Button1Click();
    QTRY_VERIFY(!d.form->SynchRunning());
    QVERIFY(turningDuringExchange);
    QVERIFY(!d.tray.IsAnimated());

    // The frames go round every 150 ms.
    d.tray.SetAnimated(true);
    QTRY_COMPARE_WITH_TIMEOUT(d.tray.CurrentFrame(), 3, 2000);
    d.tray.SetAnimated(false);
    QCOMPARE(d.tray.CurrentFrame(), 0);
}

void DesktopShellTest::colourChosenOrCancelled()
{
    Desktop d;
    ColorPopupMenu &menu = *d.form->PopupMenu1;
    QLabel *display = d.form->Y2K->Y2KCountDown;
    const QColor before = FontColor(display);

    // Nothing happens without a display to act on.
    menu.Color1Click();

    menu.setTarget(display);
    whenDialogOpens([](QWidget *dialog) {
        auto *colours = qobject_cast<QColorDialog *>(dialog);
        QVERIFY(colours);
        QCOMPARE(colours->currentColor(), QColor(0, 0, 255)); // blue the first time
        colours->setCurrentColor(QColor(200, 10, 20));
        colours->accept();
    });
    menu.Color1Click();
    QCOMPARE(FontColor(display), QColor(200, 10, 20));

    // Cancelled: the display keeps its colour; the dialog remembers the last choice.
    menu.setTarget(d.form->TimeDisp);
    const QColor clock = FontColor(d.form->TimeDisp);
    whenDialogOpens([](QWidget *dialog) {
        auto *colours = qobject_cast<QColorDialog *>(dialog);
        QCOMPARE(colours->currentColor(), QColor(200, 10, 20));
        colours->setCurrentColor(Qt::green);
        colours->reject();
    });
    menu.Color1Click();
    QCOMPARE(FontColor(d.form->TimeDisp), clock);
    QVERIFY(before != FontColor(display));

    // The chosen colour is what the next save stores.
    d.form->SaveSettings1Click();
    QFile file(d.dir.filePath(QStringLiteral("Meridane.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Y2KCountDownColor=" + QByteArray::number(20 << 16 | 10 << 8 | 200)));
}

void DesktopShellTest::fontSpreadsToAllSixListsAndOnlyNameAndSizeAreStored()
{
    Desktop d;
    FontPopupMenu &menu = *d.form->PopupMenu2;
    QComboBox *third = d.form->International->City[2];
    menu.setTarget(third);

    // Cancelled: nothing changes.
    const QFont before = third->font();
    whenDialogOpens([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    menu.Font1Click();
    for (QComboBox *list : d.form->International->City)
        QCOMPARE(list->font(), before);

    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSize(14);
    chosen.setItalic(true);
    whenDialogOpens([chosen](QWidget *dialog) {
        auto *fonts = qobject_cast<QFontDialog *>(dialog);
        QVERIFY(fonts);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    });
    menu.Font1Click();
    for (QComboBox *list : d.form->International->City) {
        QCOMPARE(list->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(list->font().pointSize(), 14);
        QVERIFY(list->font().italic()); // lasts until the program ends
    }

    d.form->SaveSettings1Click();
    QFile file(d.dir.filePath(QStringLiteral("Meridane.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("CityFont=Liberation Serif"));
    QVERIFY(text.contains("CityFontSize=14"));
    QVERIFY(!text.contains("talic"));
}

// The font dialog offers a colour among its effects; like the style, it lasts until the
// program ends, and the settings file never learns of it.
void DesktopShellTest::fontColourSpreadsToAllSixListsAndIsNotStored()
{
    Desktop d;
    FontPopupMenu &menu = *d.form->PopupMenu2;
    const QList<QComboBox *> lists(d.form->International->City.begin(),
                                   d.form->International->City.end());
    QFile file(d.dir.filePath(QStringLiteral("Meridane.ini")));
    const auto saved = [&] {
        d.form->SaveSettings1Click();
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray text = file.readAll();
        file.close();
        return text;
    };

    // The colour is one of the dialog's own controls, starting at the theme's colour.
    const auto pick = [](const QString &name) {
        return [name](QWidget *dialog) {
            auto *colours = dialog->findChild<QComboBox *>(QStringLiteral("FontColor1"));
            QVERIFY(colours);
            const int index = colours->findText(name);
            QVERIFY(index >= 0);
            colours->setCurrentIndex(index);
            qobject_cast<QDialog *>(dialog)->accept();
        };
    };
    for (QComboBox *list : lists)
        QVERIFY(!ListTextColor(list).isValid());
    menu.setTarget(lists[4]);
    whenDialogOpens(pick(QStringLiteral("Maroon")));
    menu.Font1Click();
    for (QComboBox *list : lists) {
        QCOMPARE(ListTextColor(list), QColor(0x80, 0, 0));
        QCOMPARE(list->palette().color(QPalette::Text), QColor(0x80, 0, 0)); // its drop-down
    }

    // The dialog opens on the list's colour; cancelled, it changes nothing.
    menu.setTarget(lists[0]);
    QString shown;
    whenDialogOpens([&shown](QWidget *dialog) {
        shown = dialog->findChild<QComboBox *>(QStringLiteral("FontColor1"))->currentText();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    menu.Font1Click();
    QCOMPARE(shown, QStringLiteral("Maroon"));
    for (QComboBox *list : lists)
        QCOMPARE(ListTextColor(list), QColor(0x80, 0, 0));

    const QByteArray coloured = saved();
    QVERIFY(!coloured.isEmpty());

    // "Automatic" gives the lists the theme's colour back; the file reads as it did.
    whenDialogOpens(pick(QStringLiteral("Automatic")));
    menu.Font1Click();
    for (QComboBox *list : lists) {
        QVERIFY(!ListTextColor(list).isValid());
        QCOMPARE(list->palette().color(QPalette::ButtonText),
                 d.form->International->palette().color(QPalette::ButtonText));
    }
    QCOMPARE(saved(), coloured);
}

void DesktopShellTest::menuKeys()
{
    Desktop d;
    QCOMPARE(d.form->FileExitItem->shortcut(), QKeySequence(QKeySequence::Quit));
    QCOMPARE(d.form->HelpContentsItem->shortcut(), QKeySequence(QKeySequence::HelpContents));
    QCOMPARE(d.tray.Restore1->text(), QStringLiteral("&Restore"));
    QCOMPARE(d.tray.Close1->text(), QStringLiteral("&Close"));
    QCOMPARE(d.tray.RXT.contextMenu(), d.tray.PopupMenu3);
}

QTEST_MAIN(DesktopShellTest)
void DesktopShellTest::longZoneNamesFitTheSmallDisplay_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "Asia/Tokyo" << false;
    QTest::newRow("long") << "Australia/Lord Howe" << true;
    QTest::newRow("longer") << "America/Argentina/Rio Gallegos" << true;
    QTest::newRow("a label of 64 characters") << QString(64, u'M') << true;
}

void DesktopShellTest::longZoneNamesFitTheSmallDisplay()
{
    QFETCH(QString, zone);
    QFETCH(bool, cut);
    TForm3 display;
    display.ShowCity(1, zone, QStringLiteral(" 1:05:09pm"));
    QGroupBox *box = display.city[1];
    // Set no smaller than reads easily, and within the group's own width: the caption
    // stops short of its neighbour's.
    QVERIFY2(box->font().pixelSize() >= 10, qPrintable(QString::number(box->font().pixelSize())));
    QVERIFY(QFontMetrics(box->font()).horizontalAdvance(box->title()) <= GroupTitleRoom(box));
    if (cut) {
        QVERIFY2(box->title().endsWith(QChar(0x2026)), qPrintable(box->title()));
        QVERIFY(zone.startsWith(box->title().chopped(1)));
    } else {
        QCOMPARE(box->title(), zone);
    }
    // The whole name for the pointer and for a screen reader, on the group and its clock.
    QCOMPARE(box->toolTip(), zone);
    QCOMPARE(box->accessibleName(), zone);
    QCOMPARE(display.CT[1]->accessibleName(), zone);
    // The clock keeps its own font.
    QCOMPARE(display.CT[1]->font().pixelSize(), 12);
}

#include "tst_desktopshell.moc"
