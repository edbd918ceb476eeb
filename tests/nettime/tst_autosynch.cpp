/*
 * Drives the main form through a fake clock to check how it reads the server list at start-up and
 * when the one-second tick starts a synchronisation by itself. Window bundles a scratch copy of
 * the program data, the fake clock wired into Services, and the form. The form is only built by
 * create(), so a test can alter the files and start collecting messages first. Each tick test
 * chooses the SetPCClock, Synch_Every and period settings, calls Timer1Timer once per fake second,
 * and compares the times of the synchronisations the counting form recorded.
 */
#include "CountingMainForm.h"
#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScratchDirectory.h"
#include "nettime/AutoSynch.h"
#include "nettime/BuiltInServers.h"
#include "nettime/NetworkTimePage.h"
#include "shell/MainForm.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace {
struct Window {
    Window()
    {
        // The form reads mdhosts.txt from this directory when built, so the copy and any edits
        // must come before create().
        dir.copyProgramData();
        // Must point at the fake clock before create() hands services to the form.
        services.clock = &clock;
    }
    void create() { form = std::make_unique<CountingMainForm>(services, clock); }
    // One tick per second over [from, to] on the day of the fake clock.
    void tickThrough(QTime from, QTime to, QDate date = QDate(2024, 3, 5))
    {
        clock.setLocal(date, from);
        // The range includes `to`. QTime::addSecs wraps at midnight, so a range such as 23:59:57
        // to 00:00:02 ends after six ticks.
        for (QTime t = from;; t = t.addSecs(1)) {
            // The tick runs first and the clock moves one second after it, so each tick sees
            // exactly the second t.
            form->Timer1Timer();
            clock.advance(1000);
            if (t == to)
                break;
        }
    }
    void choose(bool setPCClock, bool synchEvery, int period)
    {
        form->Internet->SetPCClock->setChecked(setPCClock);
        form->Internet->Synch_Every->setChecked(synchEvery);
        // An index of -1 leaves no period selected.
        form->Internet->SynchPeriod->setItemIndex(period);
    }

    ScratchDirectory dir;
    FakeTimeSource clock;
    Services services;
    std::unique_ptr<CountingMainForm> form;
};

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    // Texts are collected in list order, keeping blanks and duplicates.
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}
} // namespace

// The server list at start-up and the synchronisations the tick starts by itself.
class AutoSynchTest : public QObject
{
    Q_OBJECT
private slots:
    void startUpReadsTheServerList();
    void unreadableListKeepsBuiltInOneAndSkipsStartupSynch();
    void triggersFireOnTheirSecondOnly_data();
    void triggersFireOnTheirSecondOnly();
    void lateTickStillRunsEachSecondsTriggerOnce_data();
    void lateTickStillRunsEachSecondsTriggerOnce();
    void startupTriggerNeverFiresAfterTheFirstTick();
    void autoSynchBoxEnablesThePeriods();
};

void AutoSynchTest::startUpReadsTheServerList()
{
    Window w;
    // The file mixes \n and \r\n endings and has a blank line and a duplicate. The expected list
    // keeps both and drops only the line endings.
    w.dir.write(QStringLiteral("mdhosts.txt"), "z.example\n\nz.example\r\na.example");
    // Constructed before create() so messages raised during start-up are caught.
    MessageCollector messages;
    w.create();
    QCOMPARE(messages.texts(), QStringList{});
    QCOMPARE(itemsOf(w.form->Internet->HostList),
             (QStringList{"z.example", "", "z.example", "a.example"}));
    QCOMPARE(w.form->Internet->HostList->currentIndex(), 0);
    // The period list starts on AtStartup and FirstTick is set, ready for a start-up
    // synchronisation.
    QCOMPARE(w.form->Internet->SynchPeriod->itemIndex(), int(AtStartup));
    QVERIFY(w.form->FirstTick);
}

void AutoSynchTest::unreadableListKeepsBuiltInOneAndSkipsStartupSynch()
{
    Window w;
    QVERIFY(QFile::remove(w.dir.filePath(QStringLiteral("mdhosts.txt"))));
    MessageCollector messages;
    w.create();
    QCOMPARE(messages.texts(), QStringList{"Cannot open file mdhosts.txt"});
    QCOMPARE(messages.messages.first().kind, UserMessage::Kind::Error);
    QCOMPARE(itemsOf(w.form->Internet->HostList), BuiltInServers());
    // FirstTick is cleared when the list cannot be read, so even with AtStartup chosen the ticks
    // that follow start nothing.
    QVERIFY(!w.form->FirstTick);

    w.choose(true, true, AtStartup);
    w.tickThrough(QTime(9, 0, 0), QTime(9, 0, 5));
    QCOMPARE(w.form->synchs, QList<QTime>{});
}

void AutoSynchTest::triggersFireOnTheirSecondOnly_data()
{
    QTest::addColumn<bool>("setPCClock");
    QTest::addColumn<bool>("synchEvery");
    QTest::addColumn<int>("period");
    QTest::addColumn<QList<QTime>>("expected");

    const QList<QTime> none;
    // The run's first tick is at 09:59:58, so that is the one AtStartup fires on.
    QTest::newRow("at startup: the first tick") << true << true << int(AtStartup)
                                                << QList<QTime>{QTime(9, 59, 58)};
    // Across the three hour changes in the run, the hourly trigger fires on second 1 of each and
    // nowhere else.
    QTest::newRow("hourly: hh:00:01")
        << true << true << int(Hourly)
        << QList<QTime>{QTime(10, 0, 1), QTime(11, 0, 1), QTime(0, 0, 1)};
    QTest::newRow("daily: 23:59:59") << true << true << int(Daily)
                                     << QList<QTime>{QTime(23, 59, 59)};
    QTest::newRow("no period selected") << true << true << -1 << none;
    QTest::newRow("at startup without Auto-Synch") << true << false << int(AtStartup) << none;
    QTest::newRow("hourly without Auto-Synch") << true << false << int(Hourly) << none;
    QTest::newRow("daily without Auto-Synch") << true << false << int(Daily) << none;
    // Both boxes must be checked; with either one off, no period fires.
    QTest::newRow("at startup without SetPCClock") << false << true << int(AtStartup) << none;
    QTest::newRow("hourly without SetPCClock") << false << true << int(Hourly) << none;
    QTest::newRow("daily without SetPCClock") << false << true << int(Daily) << none;
}

void AutoSynchTest::triggersFireOnTheirSecondOnly()
{
    QFETCH(bool, setPCClock);
    QFETCH(bool, synchEvery);
    QFETCH(int, period);
    QFETCH(QList<QTime>, expected);

    Window w;
    w.create();
    w.choose(setPCClock, synchEvery, period);
    // Every second across two hour changes, then across midnight.
    w.tickThrough(QTime(9, 59, 58), QTime(11, 0, 2));
    w.tickThrough(QTime(23, 59, 57), QTime(0, 0, 2));
    QCOMPARE(w.form->synchs, expected);
}

void AutoSynchTest::lateTickStillRunsEachSecondsTriggerOnce_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDateTime>("before");
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<int>("synchs");
    // Shadows the file's at(). Only the date and time are used, handed to setLocal.
    const auto at = [](int day, QTime time) { return QDateTime(QDate(2024, 3, day), time, Qt::UTC); };
    // A busy machine delays a tick past the trigger's second: it runs once all the same.
    QTest::newRow("hourly, hh:00:01 passed over")
        << int(Hourly) << at(5, QTime(10, 59, 59, 900)) << at(5, QTime(11, 0, 2, 100)) << 1;
    QTest::newRow("hourly, on its second")
        << int(Hourly) << at(5, QTime(11, 0, 0, 2)) << at(5, QTime(11, 0, 1, 2)) << 1;
    // 11:00:00.990 is still before 11:00:01, which the next tick will cover, so there is no synch
    // yet.
    QTest::newRow("hourly, late but not past it")
        << int(Hourly) << at(5, QTime(10, 59, 59, 2)) << at(5, QTime(11, 0, 0, 990)) << 0;
    QTest::newRow("daily, 23:59:59 passed over")
        << int(Daily) << at(5, QTime(23, 59, 58, 2)) << at(6, QTime(0, 0, 1, 500)) << 1;
    // The clock went back over 23:59:59, which does not count as passed.
    QTest::newRow("daily, clock set back over it")
        << int(Daily) << at(6, QTime(0, 0, 5, 2)) << at(5, QTime(23, 59, 50, 2)) << 0;
    // An hour's jump is taken as the clock being set, not a late tick, so 23:59:59 is not run.
    QTest::newRow("daily, clock set forward over it by an hour")
        << int(Daily) << at(5, QTime(23, 30, 0, 2)) << at(6, QTime(0, 30, 0, 2)) << 0;
}

void AutoSynchTest::lateTickStillRunsEachSecondsTriggerOnce()
{
    QFETCH(int, period);
    QFETCH(QDateTime, before);
    QFETCH(QDateTime, after);
    QFETCH(int, synchs);

    Window w;
    w.create();
    w.choose(true, true, period);
    w.clock.setLocal(before.date(), before.time());
    // Only two ticks: the first gives the previous reading, the second sees the gap.
    w.form->Timer1Timer();
    w.clock.setLocal(after.date(), after.time());
    w.form->Timer1Timer();
    QCOMPARE(w.form->synchs.size(), synchs);
}

void AutoSynchTest::startupTriggerNeverFiresAfterTheFirstTick()
{
    Window w;
    w.create();
    // One tick clears FirstTick whatever the settings.
    w.tickThrough(QTime(8, 0, 0), QTime(8, 0, 0));
    QVERIFY(!w.form->FirstTick);
    w.choose(true, true, AtStartup);
    w.tickThrough(QTime(8, 0, 1), QTime(8, 0, 5));
    QCOMPARE(w.form->synchs, QList<QTime>{});
}

void AutoSynchTest::autoSynchBoxEnablesThePeriods()
{
    Window w;
    w.create();
    TNetworkTimePage &page = *w.form->Internet;
    QVERIFY(!page.Synch_Every->isChecked());
    // Unchecked at start yet the period list is enabled; enablement follows the box only once the
    // box changes.
    QVERIFY(page.SynchPeriod->isEnabled());
    page.Synch_Every->setChecked(true);
    QVERIFY(page.SynchPeriod->isEnabled());
    page.Synch_Every->setChecked(false);
    QVERIFY(!page.SynchPeriod->isEnabled());
    // A user click re-enables the list as well.
    page.Synch_Every->click();
    QVERIFY(page.SynchPeriod->isEnabled());
}

QTEST_MAIN(AutoSynchTest)
#include "tst_autosynch.moc"
