#include "FakeClockSetter.h"
#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScratchDirectory.h"
#include "TimeProtocolServer.h"
#include "nettime/AutoSynch.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/SynchController.h"
#include "pages/CalendarPage.h"
#include "shell/MainForm.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

using Mode = TimeProtocolServer::Mode;

namespace
{
constexpr quint32 millennium = 3155673600u; // 2000-01-01 00:00:00 UTC
const QString refused =
    QStringLiteral("Socket call failed Winsock code #10061 conn refused by host");

// The main window, built offscreen against a fake PC clock, a fake clock setter and a
// Time Protocol server of the test's own.
struct Window {
    explicit Window(quint16 port, const QStringList &hosts = {QStringLiteral("127.0.0.1")})
    {
        dir.copyProgramData();
        services.clock = &clock;
        services.clockSetter = &setter;
        services.timePort = port;
        services.settingsFile = dir.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<TMainForm>(services);
        page = form->Internet;
        page->HostList->clear();
        page->HostList->addItems(hosts);
        page->HostList->setCurrentIndex(0);
        page->SetPCClock->setChecked(true);
        form->PageControl1->setCurrentWidget(form->LocalTime);
    }
    // The PC clock `slow` seconds behind the server's 2000-01-01 00:00:00 UTC.
    void pcSlowBy(int slow)
    {
        const QDateTime pc = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC).addSecs(-slow);
        clock.setLocal(pc.date(), pc.time());
    }
    void synchAndWait()
    {
        page->Button1->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->SynchRunning(), 10000);
    }
    QString status() const { return form->SB->currentMessage(); }

    ScratchDirectory dir;
    MessageCollector messages;
    FakeTimeSource clock;
    FakeClockSetter setter;
    Services services;
    std::unique_ptr<TMainForm> form;
    TNetworkTimePage *page = nullptr;
};
} // namespace

// "Synch Now" through the main window: what it shows while the exchange runs and after.
class SynchWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
    }

    void successShowsResultsAndDriftAndSetsTheClock();
    void serverWithoutATimeChangesNoResult();
    void oneExchangeAtATime();
    void resultsOfAnEarlierExchangeAreMarkedSo();
    void failingServersLeaveTheFirstSelected();
    void closingTheWindowDoesNotWaitForTheServer();
    void largeStepIsSetOnlyOnTheUsersWord_data();
    void largeStepIsSetOnlyOnTheUsersWord();
    void automaticSynchNeverTakesALargeStep_data();
    void automaticSynchNeverTakesALargeStep();
};

void SynchWindowTest::successShowsResultsAndDriftAndSetsTheClock()
{
    TimeProtocolServer server(Mode::Answer, millennium);
    Window w(server.port());
    w.pcSlowBy(6);
    w.form->CurrentLocalDateTime = WallTime::empty();

    w.page->Button1->click();
    // The click returns at once with the exchange under way.
    QVERIFY(!w.page->Animate1->isHidden());
    QVERIFY(w.page->Animate1->isPlaying());
    QCOMPARE(w.page->Animate1->repetitionsLeft(), 80);
    QCOMPARE(w.form->PageControl1->currentWidget(), w.page);
    QVERIFY(w.form->SynchRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->SynchRunning(), 10000);

    QCOMPARE(w.page->NetTime->text(), QStringLiteral("00:00:00 UTC"));
    QCOMPARE(w.page->NetDate->text(), QStringLiteral("Saturday January 01 2000"));
    QCOMPARE(w.page->Latency->text(), QStringLiteral("0 mSec"));
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("6 Sec"));
    QCOMPARE(w.page->AvgErr->text(), QStringLiteral("6.000 Sec"));
    QCOMPARE(w.status(), QStringLiteral("Time from 127.0.0.1: 00:00:00  Sat Jan 01 2000 UTC"));
    QCOMPARE(w.setter.instants(), QList<qint64>{946684800});
    QCOMPARE(w.form->Synchronisation->Drift.NumberOfHits, 2);
    // The end of the exchange: animation still and hidden, the local time sampled again.
    QVERIFY(w.page->Animate1->isHidden());
    QVERIFY(!w.page->Animate1->isPlaying());
    QCOMPARE(w.page->Animate1->currentFrame(), 1);
    QCOMPARE(w.form->CurrentLocalDateTime, WallTime::of(w.clock.local));

    // The figure is the mean of the errors so far; without "Set PC Clock" the clock stays.
    w.page->SetPCClock->setChecked(false);
    w.pcSlowBy(3);
    w.synchAndWait();
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("3 Sec"));
    QCOMPARE(w.page->AvgErr->text(), QStringLiteral("4.500 Sec"));
    QCOMPARE(w.form->Synchronisation->Drift.NumberOfHits, 3);
    QCOMPARE(w.setter.instants(), QList<qint64>{946684800});

    // The tool bar's button runs the same command.
    w.pcSlowBy(-3);
    w.form->Synch->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->SynchRunning(), 10000);
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("-3 Sec"));
    QCOMPARE(server.connections(), 3);
}

void SynchWindowTest::serverWithoutATimeChangesNoResult()
{
    TimeProtocolServer server({Mode::Answer, Mode::Zeros}, millennium);
    Window w(server.port(), {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")});
    w.pcSlowBy(6);
    w.synchAndWait();
    const QStringList before{w.page->NetTime->text(), w.page->NetDate->text(),
                             w.page->Latency->text(), w.page->TimeDiff->text(),
                             w.page->AvgErr->text()};

    w.pcSlowBy(20);
    w.synchAndWait();
    QCOMPARE(w.status(), QStringLiteral("Time from 127.0.0.1 didn't come in.."));
    const QStringList after{w.page->NetTime->text(), w.page->NetDate->text(),
                            w.page->Latency->text(), w.page->TimeDiff->text(),
                            w.page->AvgErr->text()};
    QCOMPARE(after, before);
    QCOMPARE(w.form->Synchronisation->Drift.NumberOfHits, 2);
    QCOMPARE(w.setter.instants().size(), 1);
    QCOMPARE(w.page->HostList->currentIndex(), 0); // no further server was tried
    QCOMPARE(server.connections(), 2);
    QVERIFY(w.page->Animate1->isHidden());
}

void SynchWindowTest::resultsOfAnEarlierExchangeAreMarkedSo()
{
    // A failure, a success at 00:48:08, a failure, another failure, a success at 01:00:00,
    // a failure.
    TimeProtocolServer server({Mode::CloseAtOnce, Mode::Answer, Mode::Zeros, Mode::CloseAtOnce,
                               Mode::Answer, Mode::Zeros},
                              millennium + 48 * 60 + 8);
    Window w(server.port());
    const QList<QLabel *> boxes{w.page->NetTime, w.page->NetDate, w.page->Latency, w.page->TimeDiff,
                                w.page->AvgErr};
    const QList<QColor> colours{Qt::cyan, Qt::cyan, Qt::cyan, Qt::red, Qt::yellow};
    // Their own descriptions, as the page was built.
    QStringList descriptions;
    for (const QLabel *box : boxes)
        descriptions << box->accessibleDescription();
    QVERIFY(descriptions.contains(
        QStringLiteral("Round trip time on the net in thousandths of a second")));
    const auto texts = [&] {
        QStringList shown;
        for (const QLabel *box : boxes)
            shown << box->text();
        return shown;
    };
    const auto shownAsCurrent = [&] {
        QVERIFY(!w.page->ResultsShownAsEarlier());
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i]->palette().color(QPalette::WindowText), colours[i]);
            QCOMPARE(boxes[i]->accessibleDescription(), descriptions[i]);
        }
    };
    const auto shownAsEarlier = [&](const QString &description) {
        QVERIFY(w.page->ResultsShownAsEarlier());
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i]->palette().color(QPalette::WindowText), QColor(128, 128, 128));
            QCOMPARE(boxes[i]->accessibleDescription(),
                     descriptions[i].isEmpty() ? description
                                               : descriptions[i] + QStringLiteral("; ") + description);
        }
    };

    // A failure before any success: nothing to mark, the boxes as built.
    w.synchAndWait();
    QCOMPARE(texts(), QStringList({" ", " ", "", "", ""}));
    shownAsCurrent();

    w.pcSlowBy(6 - (48 * 60 + 8)); // 6 s behind the server
    w.synchAndWait();
    QCOMPARE(w.page->NetTime->text(), QStringLiteral("00:48:08 UTC"));
    shownAsCurrent();
    const QStringList first = texts();

    // The texts stay, as the last success left them, and say when that was.
    w.synchAndWait();
    QCOMPARE(w.status(), QStringLiteral("Time from 127.0.0.1 didn't come in.."));
    QCOMPARE(texts(), first);
    shownAsEarlier(QStringLiteral("from the exchange at 00:48:08"));
    w.synchAndWait();
    QCOMPARE(texts(), first);
    shownAsEarlier(QStringLiteral("from the exchange at 00:48:08"));

    server.setValue(millennium + 3600);
    w.pcSlowBy(6 - 3600);
    w.synchAndWait();
    QCOMPARE(w.page->NetTime->text(), QStringLiteral("01:00:00 UTC"));
    shownAsCurrent();
    w.synchAndWait();
    shownAsEarlier(QStringLiteral("from the exchange at 01:00:00"));
    QCOMPARE(server.connections(), 6);
}

void SynchWindowTest::oneExchangeAtATime()
{
    TimeProtocolServer server({Mode::NeverAnswer, Mode::Answer}, millennium);
    Window w(server.port());
    w.page->Button1->click();
    QTRY_COMPARE(server.connections(), 1);
    QTRY_COMPARE(w.status(), QStringLiteral("Reading"));

    // Neither a click nor the tool bar starts a second exchange while this one waits.
    w.page->Button1->click();
    w.form->Synch->click();
    QTest::qWait(200);
    QCOMPARE(server.connections(), 1);
    QVERIFY(w.form->SynchRunning());
    QVERIFY(!w.page->Animate1->isHidden());

    // The server closes without a time: the one exchange ends, and the next click is free.
    server.releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->SynchRunning(), 10000);
    QCOMPARE(w.status(), QStringLiteral("Time from 127.0.0.1 didn't come in.."));
    QCOMPARE(server.connections(), 1);
    w.synchAndWait();
    QCOMPARE(server.connections(), 2);
    QCOMPARE(w.page->NetDate->text(), QStringLiteral("Saturday January 01 2000"));
}

void SynchWindowTest::failingServersLeaveTheFirstSelected()
{
    RefusingPort refusing;
    Window w(refusing.port(), QStringList(30, QStringLiteral("127.0.0.1")));
    w.page->HostList->setCurrentIndex(9);
    w.synchAndWait();
    QCOMPARE(w.page->HostList->currentIndex(), 0);
    QCOMPARE(w.status(), refused);
    QCOMPARE(w.page->NetTime->text(), QStringLiteral(" ")); // as the window was built
    QVERIFY(w.setter.instants().isEmpty());
    QVERIFY(w.page->Animate1->isHidden());
}

void SynchWindowTest::closingTheWindowDoesNotWaitForTheServer()
{
    TimeProtocolServer server(Mode::NeverAnswer);
    Window w(server.port());
    w.page->Button1->click();
    QTRY_COMPARE(w.status(), QStringLiteral("Reading"));

    // The receive would wait ten seconds for this server; closing cancels it instead. The
    // bound is far from both, so only a close that waits for the time-out fails here.
    QElapsedTimer closing;
    closing.start();
    w.form.reset();
    QVERIFY2(closing.elapsed() < 5000, "the window waited for the server's time-out");
}

void SynchWindowTest::largeStepIsSetOnlyOnTheUsersWord_data()
{
    QTest::addColumn<bool>("agree");
    QTest::addColumn<QList<qint64>>("set");
    QTest::addColumn<QString>("status");

    // The user takes half a minute to answer; the clock is set to the server's time then.
    QTest::newRow("agreed") << true << QList<qint64>{2085978495 + 30}
                            << "Time from 127.0.0.1: 06:28:15  Thu Feb 07 2036 UTC";
    QTest::newRow("declined") << false << QList<qint64>{}
                              << "Time from 127.0.0.1: 06:28:15  Thu Feb 07 2036 UTC  (not set: "
                                 "the step of 288944895 s was declined)";
}

void SynchWindowTest::largeStepIsSetOnlyOnTheUsersWord()
{
    QFETCH(bool, agree);
    QFETCH(QList<qint64>, set);
    QFETCH(QString, status);
    // Four 0xFF bytes: 2036-02-07 06:28:15 UTC, some nine years ahead of the PC.
    TimeProtocolServer server(Mode::Answer, 0xFFFFFFFFu);
    Window w(server.port());
    w.clock.setLocal(QDate(2026, 12, 12), QTime(0, 0));

    QList<UserMessage> questions;
    bool runningWhileAsked = false;
    const MessageSink collector = SetMessageSink([&](const UserMessage &message) {
        questions << message;
        runningWhileAsked = w.form->SynchRunning() && !w.page->Animate1->isHidden();
        w.clock.advance(30500);
        return agree;
    });
    w.synchAndWait();
    SetMessageSink(collector);

    QCOMPARE(questions.size(), 1);
    const UserMessage &question = questions.first();
    QCOMPARE(question.kind, UserMessage::Kind::Question);
    QVERIFY2(question.text.contains(QLatin1String("06:28:15  Thu Feb 07 2036 UTC")) &&
                 question.text.contains(QLatin1String("288944895 s")),
             qPrintable(question.text));
    QCOMPARE(question.yes, QStringLiteral("Set the Clock"));
    QCOMPARE(question.no, QStringLiteral("Leave the Clock"));
    // The exchange is not over, and no other can start, until the user has answered.
    QVERIFY(runningWhileAsked);

    QCOMPARE(w.setter.instants(), set);
    QCOMPARE(w.status(), status);
    // The results are shown whatever the answer.
    QCOMPARE(w.page->NetDate->text(), QStringLiteral("Thursday February 07 2036"));
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("288944895 Sec"));
    QVERIFY(w.page->Animate1->isHidden());
    QCOMPARE(w.messages.messages.size(), 0);
}

void SynchWindowTest::automaticSynchNeverTakesALargeStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("status");

    // The PC reads 10:00:01, the second of the hourly synchronisation.
    QTest::newRow("1000 s: set") << 1000 << true
                                 << "Time from 127.0.0.1: 10:16:41  Sat Jan 01 2000 UTC";
    QTest::newRow("1001 s ahead: left")
        << 1001 << false
        << "Time from 127.0.0.1: 10:16:42  Sat Jan 01 2000 UTC  (not set: the server's time is "
           "1001 s ahead of the PC clock, more than 1000 s)";
    QTest::newRow("1001 s behind: left")
        << -1001 << false
        << "Time from 127.0.0.1: 09:43:20  Sat Jan 01 2000 UTC  (not set: the server's time is "
           "1001 s behind the PC clock, more than 1000 s)";
}

void SynchWindowTest::automaticSynchNeverTakesALargeStep()
{
    QFETCH(int, step);
    QFETCH(bool, set);
    QFETCH(QString, status);
    const QDateTime pc(QDate(2000, 1, 1), QTime(10, 0, 1), Qt::UTC);
    const qint64 server = pc.toSecsSinceEpoch() + step;
    TimeProtocolServer answering(Mode::Answer, quint32(server + SecondsFrom1900To1970));
    Window w(answering.port());
    w.page->Synch_Every->setChecked(true);
    w.page->SynchPeriod->setItemIndex(Hourly);
    w.clock.setLocal(pc.date(), pc.time());

    w.form->Timer1Timer();
    QTRY_COMPARE_WITH_TIMEOUT(answering.connections(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->SynchRunning(), 10000);

    QCOMPARE(w.messages.messages.size(), 0); // nobody is asked
    QCOMPARE(w.setter.instants(), set ? QList<qint64>{server} : QList<qint64>{});
    QCOMPARE(w.status(), status);
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("%1 Sec").arg(step));
}

QTEST_MAIN(SynchWindowTest)
#include "tst_synchwindow.moc"
