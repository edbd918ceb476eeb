#include "CountingMainForm.h"
#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScratchDirectory.h"
#include "base/SleepWatch.h"
#include "base/TickSchedule.h"
#include "nettime/AutoSynch.h"
#include "nettime/NetworkTimePage.h"
#include "pages/CalendarGrid.h"
#include "pages/CalendarPage.h"
#include "pages/StopWatchPage.h"
#include "platform/ClockChangeWatch.h"
#include "shell/MainForm.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The window as the program makes it, on a fake clock, told of wake-ups by the test.
struct Window {
    explicit Window(const QDateTime &local)
    {
        dir.copyProgramData();
        clock.setLocal(local.date(), local.time());
        clock.ticks = 1000; // the machine has been up for a second
        Services services;
        services.clock = &clock;
        services.sleepWatch = &sleepWatch;
        services.settingsFile = settingsDir.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<CountingMainForm>(services, clock);
    }
    // Shown, which runs the first tick, with the automatic synchronisation set to `period`.
    void show(int period = Hourly)
    {
        form->show();
        form->Internet->SetPCClock->setChecked(true);
        form->Internet->Synch_Every->setChecked(true);
        form->Internet->SynchPeriod->setItemIndex(period);
    }
    // The machine sleeps until `local`: every clock goes on, the boot-time counter too, and
    // no timer of the program runs.
    void sleepUntil(const QDateTime &local)
    {
        const QDateTime now(clock.local.date(), clock.local.time(), Qt::UTC);
        clock.advance(now.msecsTo(QDateTime(local.date(), local.time(), Qt::UTC)));
    }
    void clockChanged() { emit form->findChild<ClockChangeWatch *>()->clockChanged(); }

    ScratchDirectory dir;
    FakeTimeSource clock;
    SleepWatch sleepWatch;
    QTemporaryDir settingsDir;
    std::unique_ptr<CountingMainForm> form;
};

QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), Qt::ISODateWithMs);
}
} // namespace

// What the window does as the machine wakes: every clock current at once, the running
// stopwatch counting the time asleep, and each trigger the sleep passed over run once.
class ResumeTest : public QObject
{
    Q_OBJECT
private slots:
    void wakingShowsTheTimeAndRunsEachSleptTriggerOnce_data();
    void wakingShowsTheTimeAndRunsEachSleptTriggerOnce();
    void calendarTurnsToTheDayTheMachineWokeOn();
    void stopwatchCountsTheTimeAsleep_data();
    void stopwatchCountsTheTimeAsleep();
    void wakeUpAndClockNoticeRunNothingTwice_data();
    void wakeUpAndClockNoticeRunNothingTwice();
    void clockSetWithoutSleepReplaysNothing();
    void wakeUpBeforeTheFirstTickDoesNothing();
};

void ResumeTest::wakingShowsTheTimeAndRunsEachSleptTriggerOnce_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDateTime>("asleep");
    QTest::addColumn<QDateTime>("woke");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<QTime>>("synchs");

    QTest::newRow("hourly, over an hour's start")
        << int(Hourly) << at("2024-03-05T10:59:30.002") << at("2024-03-05T11:20:00.500")
        << "11:20:00am" << QList<QTime>{QTime(11, 20, 0, 500)};
    QTest::newRow("hourly, over five hours' starts: once")
        << int(Hourly) << at("2024-03-05T08:30:00.002") << at("2024-03-05T13:15:30.250")
        << " 1:15:30pm" << QList<QTime>{QTime(13, 15, 30, 250)};
    QTest::newRow("hourly, within an hour")
        << int(Hourly) << at("2024-03-05T10:05:00.002") << at("2024-03-05T10:50:00.700")
        << "10:50:00am" << QList<QTime>{};
    QTest::newRow("hourly, woke on hh:00:01: its own tick runs it")
        << int(Hourly) << at("2024-03-05T10:30:00.002") << at("2024-03-05T11:00:01.300")
        << "11:00:01am" << QList<QTime>{QTime(11, 0, 1, 300)};
    QTest::newRow("hourly, asleep for seconds over hh:00:01")
        << int(Hourly) << at("2024-03-05T10:59:50.002") << at("2024-03-05T11:00:20.100")
        << "11:00:20am" << QList<QTime>{QTime(11, 0, 20, 100)};
    QTest::newRow("daily, over three nights: once")
        << int(Daily) << at("2024-03-05T21:00:00.002") << at("2024-03-08T08:00:00.900")
        << " 8:00:00am" << QList<QTime>{QTime(8, 0, 0, 900)};
    QTest::newRow("daily, woke before 23:59:59")
        << int(Daily) << at("2024-03-05T21:00:00.002") << at("2024-03-05T23:59:57.900")
        << "11:59:57pm" << QList<QTime>{};
}

void ResumeTest::wakingShowsTheTimeAndRunsEachSleptTriggerOnce()
{
    QFETCH(int, period);
    QFETCH(QDateTime, asleep);
    QFETCH(QDateTime, woke);
    QFETCH(QString, shown);
    QFETCH(QList<QTime>, synchs);

    Window w(asleep);
    w.show(period);
    QCOMPARE(w.form->Timer1.interval(), 1000); // armed for the next second before the sleep
    w.sleepUntil(woke);
    emit w.sleepWatch.resumed();

    // The time as it woke, at once, and the next tick armed for the next wall second.
    QCOMPARE(w.form->TimeDisp->text(), shown);
    QVERIFY(w.form->Timer1.isActive());
    QCOMPARE(w.form->Timer1.interval(), MsToNextTick(w.clock.utc));
    QCOMPARE(w.form->synchs, synchs);

    // The ticks after it go on as ever, and run nothing again.
    w.clock.advance(MsToNextTick(w.clock.utc));
    w.form->Timer1Timer();
    QCOMPARE(w.form->TimeDisp->text().mid(6, 2),
             QString::number(woke.time().addSecs(1).second()).rightJustified(2, u'0'));
    QCOMPARE(w.form->synchs, synchs);
}

void ResumeTest::calendarTurnsToTheDayTheMachineWokeOn()
{
    Window w(at("2024-03-05T22:10:00.002"));
    w.show();
    QCOMPARE(w.form->LocalTime->Cal->date(), QDate(2024, 3, 5));
    w.sleepUntil(at("2024-03-06T07:30:12.002"));
    emit w.sleepWatch.resumed();
    QCOMPARE(w.form->LocalTime->Cal->date(), QDate(2024, 3, 6));
}

void ResumeTest::stopwatchCountsTheTimeAsleep_data()
{
    QTest::addColumn<bool>("pageInFront");
    QTest::newRow("page in front") << true;
    QTest::newRow("another page in front") << false;
}

void ResumeTest::stopwatchCountsTheTimeAsleep()
{
    QFETCH(bool, pageInFront);
    Window w(at("2024-03-05T10:00:00.002"));
    w.show();
    TStopWatchPage &page = *w.form->StopWatch;
    w.form->PageControl1->setCurrentWidget(&page);
    page.Start->click();
    page.Timer2Timer();
    w.clock.advance(1234);
    page.Timer2Timer();
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:01.234"));
    if (!pageInFront)
        w.form->PageControl1->setCurrentWidget(w.form->LocalTime);

    w.sleepUntil(w.clock.local.addSecs(25 * 60).addMSecs(10));
    emit w.sleepWatch.resumed();
    if (!pageInFront)
        w.form->PageControl1->setCurrentWidget(&page);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:25:01.244"));
    QVERIFY(page.IsRunning());
    QCOMPARE(page.Timer2.interval(), int(TStopWatchPage::SeenInterval));

    // The time asleep is counted once: the next turn of the timer adds only its own 10 ms.
    w.clock.advance(10);
    page.Timer2Timer();
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:25:01.254"));
}

void ResumeTest::wakeUpAndClockNoticeRunNothingTwice_data()
{
    QTest::addColumn<QDateTime>("woke");
    QTest::addColumn<bool>("clockNoticeFirst");
    QTest::addColumn<QString>("shown");
    // Either notice may come first: the kernel's as the clock jumps, the login manager's
    // once the machine is up. Late in the second, so the timer's own tick comes in it too.
    QTest::newRow("over hh:00:01, woke first")
        << at("2024-03-05T11:20:00.990") << false << "11:20:00am";
    QTest::newRow("over hh:00:01, clock first")
        << at("2024-03-05T11:20:00.990") << true << "11:20:00am";
    QTest::newRow("on hh:00:01, woke first")
        << at("2024-03-05T11:00:01.990") << false << "11:00:01am";
    QTest::newRow("on hh:00:01, clock first")
        << at("2024-03-05T11:00:01.990") << true << "11:00:01am";
}

void ResumeTest::wakeUpAndClockNoticeRunNothingTwice()
{
    QFETCH(QDateTime, woke);
    QFETCH(bool, clockNoticeFirst);
    QFETCH(QString, shown);

    Window w(at("2024-03-05T10:59:30.002"));
    w.show();
    w.sleepUntil(woke);
    if (clockNoticeFirst)
        w.clockChanged();
    emit w.sleepWatch.resumed();
    if (!clockNoticeFirst)
        w.clockChanged();
    // The tick armed for the next second comes within the same second of the fake clock:
    // it finds nothing new either.
    QTest::qWait(30);

    QCOMPARE(w.form->TimeDisp->text(), shown);
    QCOMPARE(w.form->synchs, QList<QTime>{woke.time()});
}

void ResumeTest::clockSetWithoutSleepReplaysNothing()
{
    // The clock set forward over hh:00:01 while the boot-time counter went on as ever: a
    // change of the clock, whose passed-over seconds are not run.
    Window w(at("2024-03-05T10:59:58.002"));
    w.show();
    w.clock.setLocal(QDate(2024, 3, 5), QTime(11, 30, 0, 500));
    w.clockChanged();
    QCOMPARE(w.form->TimeDisp->text(), QStringLiteral("11:30:00am"));
    QCOMPARE(w.form->Timer1.interval(), MsToNextTick(w.clock.utc));
    QCOMPARE(w.form->synchs, QList<QTime>{});
}

void ResumeTest::wakeUpBeforeTheFirstTickDoesNothing()
{
    MessageCollector messages;
    Window w(at("2024-03-05T10:59:58.002"));
    emit w.sleepWatch.resumed();
    QVERIFY(w.form->FirstTick);
    QVERIFY(!w.form->Timer1.isActive());
    QVERIFY(!w.form->TimeDisp->isVisibleTo(w.form.get()));
    QCOMPARE(messages.texts(), QStringList{});
}

QTEST_MAIN(ResumeTest)
#include "tst_resume.moc"
