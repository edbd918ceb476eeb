#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScopedEnvironment.h"
#include "ScratchDirectory.h"
#include "WindowControls.h"
#include "base/TickSchedule.h"
#include "nettime/ServerListEditor.h"
#include "pages/AstronomicalPage.h"
#include "pages/CalendarPage.h"
#include "pages/MoonPhase.h"
#include "shell/MainForm.h"
#include "shell/PopupHints.h"
#include "shell/SmallDisplay.h"
#include "widgets/GradientCaption.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <ctime>
#include <memory>

// Builds the main window as the program does, on a fake clock, in a scratch working
// directory that holds the side files (or not) and with a scratch settings folder.
struct Window {
    explicit Window(QDate date = QDate(1999, 7, 1), QTime time = QTime(13, 5, 9),
                    bool withSideFiles = true)
    {
        if (withSideFiles) {
            dir.copyProgramData();
            dir.write(QStringLiteral("mdhosts.txt"), "localhost\r\n");
        }
        clock.setLocal(date, time, 2 * 3600);
        Services services;
        services.clock = &clock;
        services.settingsFile = settingsDir.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<TMainForm>(services);
        form->setSmallDisplay(&smallDisplay);
    }

    ScratchDirectory dir;
    FakeTimeSource clock;
    QTemporaryDir settingsDir;
    TForm3 smallDisplay;
    std::unique_ptr<TMainForm> form;
};

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void frameAsDesigned();
    void clockHiddenUntilFirstTick();
    void creationFailureIsReportedAndTheWindowStillWorks();
    void tickWritesEveryText();
    void twentyFourHourModeTakesEffectNextTick();
    void titleNeverChanges();
    void hintUnderPointerShowsInStatusBar();
    void hintsMenuSwitchesPopupHints();
    void clocksAreReadableByAssistiveTechnology();
    void daylightSavingNameFollowsTheLocalZone();
    void groupsHoldTheirChildrenInsideTheirFrames();
    void statusBarHintHoldsAMessageTooLongForIt();
};

namespace
{
QRect captionRect(const QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                          group);
}
} // namespace

void MainWindowTest::frameAsDesigned()
{
    Window w;
    TMainForm &form = *w.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Meridane"));
    QCOMPARE(form.TimeDisp->text(), QStringLiteral("00:00:00pm"));
    QCOMPARE(form.Display24Hour->isChecked(), false);
    QCOMPARE(form.Synch->width(), form.ToolBar1->width() - 4);

    const QStringList names = {"International", "Internet", "LocalTime",
                               "Astronomical", "StopWatch", "Y2K"};
    const QStringList captions = {"International Time", "Network Time", "Calendar",
                                  "Astronomical", "StopWatch", "Y2K"};
    const QStringList hints = {"Display the time in various cities of the world",
                               "Synchronize to one of many Internet time servers",
                               "Display the local time and date",
                               "Display current astronomical events", "Run a stop watch", ""};
    QCOMPARE(form.PageControl1->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(form.PageControl1->widget(i)->objectName(), names[i]);
        QCOMPARE(form.PageControl1->tabText(i), captions[i]);
        QCOMPARE(form.PageControl1->tabToolTip(i), hints[i]);
    }
    // The creation handler leaves the Calendar page in front.
    QCOMPARE(form.PageControl1->currentWidget(), form.LocalTime);
    QVERIFY(form.FirstTick);
    QVERIFY(!form.Timer1.isActive());
    QCOMPARE(w.smallDisplay.isVisible(), false);
    QVERIFY(w.smallDisplay.findChild<QObject *>(QStringLiteral("CT6")));
    QVERIFY(w.smallDisplay.findChild<QObject *>(QStringLiteral("city6")));
}

void MainWindowTest::clockHiddenUntilFirstTick()
{
    Window w;
    QVERIFY(!w.form->TimeDisp->isVisibleTo(w.form.get()));
    QVERIFY(w.form->FirstTick);

    // The show handler runs the first tick before the window is first painted, then arms
    // the next one for just after the next second of the wall clock.
    w.form->show();
    QVERIFY(w.form->TimeDisp->isVisible());
    QCOMPARE(w.form->TimeDisp->text(), QStringLiteral(" 1:05:09pm"));
    QVERIFY(!w.form->FirstTick);
    QVERIFY(w.form->Timer1.isActive());
    QVERIFY(w.form->Timer1.isSingleShot());
    QVERIFY(w.form->Timer1.interval() <= 1000 + TickLateness);
}

void MainWindowTest::creationFailureIsReportedAndTheWindowStillWorks()
{
    MessageCollector messages;
    Window w(QDate(1999, 7, 1), QTime(13, 5, 9), /*withSideFiles=*/false);

    // The moon picture is the first file the creation reads.
    const QString moonPicture = MoonPictureName(MoonPhaseIndex(SecondsSince1900(w.clock.utc)));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Cannot open file ") + moonPicture});
    QCOMPARE(messages.messages.first().kind, UserMessage::Kind::Error);
    // The steps after the failing one did not run.
    QVERIFY(!w.form->FirstTick);

    w.form->show();
    QVERIFY(w.form->isVisible());
    QVERIFY(w.form->Timer1.isActive());
    w.form->Timer1Timer();
    QCOMPARE(w.form->TimeDisp->text(), QStringLiteral(" 1:05:09pm"));
}

void MainWindowTest::tickWritesEveryText()
{
    Window w(QDate(1999, 12, 31), QTime(13, 5, 9));
    w.clock.utc = QDateTime(QDate(1999, 12, 31), QTime(3, 7, 0), Qt::UTC);
    w.form->show();
    w.form->Timer1Timer();

    TMainForm &form = *w.form;
    QCOMPARE(form.TimeDisp->text(), QStringLiteral(" 1:05:09pm"));
    QCOMPARE(form.TimeDisp->font().pointSize(), 42);
    QCOMPARE(form.RxGradientCaption1->caption(), QStringLiteral("Meridane - Local Time is  1:05:09"));
    // The hidden small display holds its title and shows it when it appears.
    QCOMPARE(w.smallDisplay.Caption(), QStringLiteral("Meridane - Local Time is  1:05:09"));
    QCOMPARE(w.smallDisplay.windowTitle(), QStringLiteral("Meridane"));
    w.smallDisplay.show();
    QCOMPARE(w.smallDisplay.windowTitle(), QStringLiteral("Meridane - Local Time is  1:05:09"));
    w.smallDisplay.hide();
    QCOMPARE(form.applicationTitle(), QStringLiteral("Meridane -  1:05:09"));
    QCOMPARE(form.windowIconText(), QStringLiteral("Meridane -  1:05:09"));
    QCOMPARE(form.Astronomical->UTC->text(), QStringLiteral("03:07:00"));
    QCOMPARE(form.CurrentLocalDateTime, WallTime::of(QDate(1999, 12, 31), QTime(13, 5, 9)));

    // The next second is read afresh: every text follows the clock, not a counter.
    w.clock.advance(1000);
    form.Timer1Timer();
    QCOMPARE(form.TimeDisp->text(), QStringLiteral(" 1:05:10pm"));
    QCOMPARE(form.Astronomical->UTC->text(), QStringLiteral("03:07:01"));
    QCOMPARE(form.CurrentLocalDateTime, WallTime::of(QDate(1999, 12, 31), QTime(13, 5, 10)));
    QCOMPARE(form.applicationTitle(), QStringLiteral("Meridane -  1:05:10"));

    // The icon name is seen only while the window is iconified: then it follows every
    // second, and it is brought up to date the moment the window is iconified.
    QCOMPARE(form.windowIconText(), QStringLiteral("Meridane -  1:05:09"));
    form.setWindowState(Qt::WindowMinimized);
    QCOMPARE(form.windowIconText(), QStringLiteral("Meridane -  1:05:10"));
    w.clock.advance(1000);
    form.Timer1Timer();
    QCOMPARE(form.windowIconText(), QStringLiteral("Meridane -  1:05:11"));
}

void MainWindowTest::twentyFourHourModeTakesEffectNextTick()
{
    Window w(QDate(2000, 1, 1), QTime(0, 5, 9));
    w.form->show();
    w.form->Timer1Timer();
    QCOMPARE(w.form->TimeDisp->text(), QStringLiteral("12:05:09am"));

    w.form->Display24Hour->setChecked(true);
    QCOMPARE(w.form->TimeDisp->text(), QStringLiteral("12:05:09am"));
    w.form->Timer1Timer();
    QCOMPARE(w.form->TimeDisp->text(), QStringLiteral(" 0:05:09"));
    QCOMPARE(w.form->TimeDisp->font().pointSize(), 48);
    QCOMPARE(w.form->RxGradientCaption1->caption(),
             QStringLiteral("Meridane - Local Time is  0:05:09"));
}

void MainWindowTest::titleNeverChanges()
{
    Window w;
    w.form->show();
    for (int i = 0; i < 3; ++i) {
        w.form->Timer1Timer();
        w.clock.advance(1000);
    }
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Meridane"));
}

void MainWindowTest::hintUnderPointerShowsInStatusBar()
{
    Window w;
    w.form->show();
    // Qt sends the hint of the control under the pointer; unhandled, it travels to the window.
    QStatusTipEvent tip(w.form->Display24Hour->statusTip());
    QApplication::sendEvent(w.form->Display24Hour, &tip);
    QCOMPARE(w.form->SB->currentMessage(),
             QStringLiteral("Check for military time here and on the International Page"));
    QCOMPARE(w.form->Display24Hour->toolTip(), w.form->Display24Hour->statusTip());

    QStatusTipEvent none{QString()};
    QApplication::sendEvent(w.form->TimeDisp, &none);
    QCOMPARE(w.form->SB->currentMessage(), QString());
}

void MainWindowTest::hintsMenuSwitchesPopupHints()
{
    Window w;
    w.form->show();
    QVERIFY(PopupHintsEnabled());
    w.form->Hints1->trigger();
    QVERIFY(!w.form->Hints1->isChecked());
    QVERIFY(!PopupHintsEnabled());
    // The status bar keeps showing hints with the pop-ups off.
    QStatusTipEvent tip(w.form->TimeDisp->statusTip());
    QApplication::sendEvent(w.form->TimeDisp, &tip);
    QCOMPARE(w.form->SB->currentMessage(), QStringLiteral("Current local time"));

    w.form->Hints1->trigger();
    QVERIFY(w.form->Hints1->isChecked());
    QVERIFY(PopupHintsEnabled());
}

void MainWindowTest::clocksAreReadableByAssistiveTechnology()
{
    Window w;
    w.form->show();
    w.form->Timer1Timer();
    QAccessibleInterface *clock = QAccessible::queryAccessibleInterface(w.form->TimeDisp);
    QVERIFY(clock);
    QCOMPARE(clock->text(QAccessible::Name), QStringLiteral(" 1:05:09pm"));
    QAccessibleInterface *caption = QAccessible::queryAccessibleInterface(w.form->RxGradientCaption1);
    QVERIFY(caption);
    QCOMPARE(caption->text(QAccessible::Name), QStringLiteral("Meridane - Local Time is  1:05:09"));
}

// A window started in winter names summer time from the first tick after the change, and
// winter time again from the first tick after the change back.
void MainWindowTest::daylightSavingNameFollowsTheLocalZone()
{
    const ScopedEnvironment london("TZ", "Europe/London");
    tzset();
    Window w(QDate(2025, 3, 30), QTime(0, 59, 58));
    w.clock.setLocal(QDate(2025, 3, 30), QTime(0, 59, 58), 0);
    w.form->show();
    QCOMPARE(w.form->DayLightSavings->text(), QStringLiteral("Greenwich Mean Time"));

    const struct {
        QDate date;
        QTime local;
        int offset;
        const char *name;
    } ticks[] = {
        {QDate(2025, 3, 30), QTime(0, 59, 59), 0, "Greenwich Mean Time"},
        {QDate(2025, 3, 30), QTime(2, 0, 0), 3600, "British Summer Time"},
        {QDate(2025, 10, 26), QTime(1, 59, 59), 3600, "British Summer Time"},
        {QDate(2025, 10, 26), QTime(1, 0, 0), 0, "Greenwich Mean Time"},
    };
    for (const auto &tick : ticks) {
        w.clock.setLocal(tick.date, tick.local, tick.offset);
        w.form->Timer1Timer();
        QCOMPARE(w.form->DayLightSavings->text(), QLatin1String(tick.name));
    }
    w.form->close();
    tzset();
}

void MainWindowTest::groupsHoldTheirChildrenInsideTheirFrames()
{
    // Every group of every window, on every page: its caption in from the frame's corner and
    // its children inside the contents the style leaves below the caption, clear of it; and
    // each page's controls inside the page, which the window makes as tall as they need.
    // Run also on a screen that scales by 2 (see CMakeLists.txt).
    MessageCollector messages;
    Window w;
    TMainForm &form = *w.form;
    form.show();
    w.smallDisplay.show();
    TForm4 editor;
    editor.show();

    QStringList seen;
    for (QWidget *window : {static_cast<QWidget *>(&form), static_cast<QWidget *>(&w.smallDisplay),
                            static_cast<QWidget *>(&editor)}) {
        for (QGroupBox *group : window->findChildren<QGroupBox *>()) {
            seen.append(group->objectName());
            BringToFront(group);
            QTRY_VERIFY(group->isVisible());
            const QRect caption = captionRect(group);
            const QRect contents = group->contentsRect();
            QVERIFY2(caption.left() >= contents.left() + 4, qPrintable(group->objectName()));
            for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                const QString where = group->objectName() + u' ' + child->objectName();
                QVERIFY2(contents.contains(child->geometry()), qPrintable(where));
                QVERIFY2(!caption.intersects(child->geometry()), qPrintable(where));
            }
        }
    }
    seen.sort();
    QCOMPARE(seen, (QStringList{"DateGroup", "GroupBox1", "GroupBox1", "Lunar", "Meteoric",
                                "SolarGroup", "SynchPeriod", "Time", "city1", "city2", "city3",
                                "city4", "city5", "city6"}));

    for (int i = 0; i < form.PageControl1->count(); ++i) {
        QWidget *page = form.PageControl1->widget(i);
        form.PageControl1->setCurrentIndex(i);
        QTRY_VERIFY(page->isVisible());
        for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (control->isVisible())
                QVERIFY2(page->rect().contains(control->geometry()),
                         qPrintable(page->objectName() + u' ' + control->objectName()));
    }
}

void MainWindowTest::statusBarHintHoldsAMessageTooLongForIt()
{
    Window w;
    w.form->show();
    QStatusBar *bar = w.form->SB;
    w.form->ShowHint(QStringLiteral("Click to save program settings"));
    QCOMPARE(bar->currentMessage(), QStringLiteral("Click to save program settings"));
    QVERIFY(bar->toolTip().isEmpty()); // it shows whole already

    const QString advice = QStringLiteral(
        "time.example does not answer NTP: UDP port 123 is closed there. Choose another "
        "server, or mark this one Time Protocol in the server list.");
    QVERIFY(bar->fontMetrics().horizontalAdvance(advice) > bar->width());
    w.form->ShowHint(advice);
    QCOMPARE(bar->toolTip(), advice);
    w.form->ShowHint(QString());
    QVERIFY(bar->toolTip().isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
