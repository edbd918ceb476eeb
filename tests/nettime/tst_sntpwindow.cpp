#include "FakeClockSetter.h"
#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScopedEnvironment.h"
#include "ScratchDirectory.h"
#include "SntpPackets.h"
#include "SntpServer.h"
#include "TimeProtocolServer.h"
#include "nettime/AutoSynch.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/ServerListBox.h"
#include "nettime/ServerListEditor.h"
#include "nettime/SynchController.h"
#include "shell/MainForm.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace
{
// The PC reads 2026-12-12 10:00:01 UTC, the second of an hourly synchronisation.
const QDateTime pcTime(QDate(2026, 12, 12), QTime(10, 0, 1), Qt::UTC);

// A server whose clock is `offsetMs` ahead of the PC clock as the test first set it.
SntpServer::Responder ahead(qint64 offsetMs)
{
    const qint64 serverNs = (pcTime.toMSecsSinceEpoch() + offsetMs) * 1000000;
    return [serverNs](const QByteArray &request) {
        return QList<QByteArray>{EncodeSntpPacket(GoodReply(RequestTransmit(request), serverNs))};
    };
}

// The main window, built offscreen in a scratch folder (its settings and server list there
// too) against a fake PC clock, a fake clock setter and servers of the test's own.
struct Window {
    explicit Window(quint16 ntpPort, quint16 timePort = 37, bool show = false)
        : config("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8())
    {
        dir.copyProgramData();
        clock.setLocal(pcTime.date(), pcTime.time());
        services.clock = &clock;
        services.clockSetter = &setter;
        services.timePort = timePort;
        services.ntpPort = ntpPort;
        services.settingsFile = dir.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<TMainForm>(services);
        if (show)
            form->show();
        page = form->Internet;
        page->SetPCClock->setChecked(true);
    }
    void useServers(const QList<ServerEntry> &servers)
    {
        page->HostList->clear();
        for (const ServerEntry &server : servers)
            AddServerListEntry(page->HostList, server);
        page->HostList->setCurrentIndex(0);
    }
    void synchAndWait()
    {
        page->Button1->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->SynchRunning(), 10000);
    }
    QString status() const { return form->SB->currentMessage(); }

    ScratchDirectory dir;
    ScopedEnvironment config;
    MessageCollector messages;
    FakeTimeSource clock;
    FakeClockSetter setter;
    Services services;
    std::unique_ptr<TMainForm> form;
    TNetworkTimePage *page = nullptr;
};

const ServerEntry sntpLoopback{QStringLiteral("127.0.0.1"), ServerProtocol::Sntp};

TimeServiceState daemonKeepsTheClock()
{
    TimeServiceState state;
    state.known = true;
    state.ntp = true;
    state.synchronised = true;
    return state;
}
} // namespace

// SNTP through the main window: what the page shows of a reply, what it says when the
// system's time daemon keeps the clock, the words it gives for a failure, and how the
// protocol of each server is chosen, kept in the server list and in the settings.
class SntpWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
    }

    void replyShowsMillisecondsAndNtpFigures();
    void daemonClockIsSetOnlyOnTheUsersWord_data();
    void daemonClockIsSetOnlyOnTheUsersWord();
    void automaticSynchOnlyMeasuresBesideADaemon();
    void timeProtocolFailureIsExplainedOnThePage();
    void editorChoosesTheProtocolPerEntry();
    void settingsKeepTheSelectedServersProtocol();
};

void SntpWindowTest::replyShowsMillisecondsAndNtpFigures()
{
    SntpServer server(ahead(2500));
    Window w(server.port());
    w.useServers({sntpLoopback});
    w.synchAndWait();

    QCOMPARE(w.page->NetTime->text(), QStringLiteral("10:00:03 UTC"));
    QCOMPARE(w.page->NetDate->text(), QStringLiteral("Saturday December 12 2026"));
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("2.500 Sec"));
    QCOMPARE(w.page->Latency->text(), QStringLiteral("0.0 mSec"));
    QCOMPARE(w.page->AvgErr->text(), QStringLiteral("2.500 Sec")); // the one error so far
    QCOMPARE(w.page->ServerNote->text(),
             QStringLiteral("Offset +2500.000 ms  Delay 0.000 ms  Stratum 2  Ref 192.0.2.1"));
    QCOMPARE(w.status(), QStringLiteral("Time from 127.0.0.1: 10:00:03  Sat Dec 12 2026 UTC  "
                                        "(SNTP: Offset +2500.000 ms  Delay 0.000 ms  Stratum 2  "
                                        "Ref 192.0.2.1)"));
    QCOMPARE(w.setter.instantsMs(), QList<qint64>{pcTime.toMSecsSinceEpoch() + 2500});
    QVERIFY(w.page->TimeService->text().isEmpty());
}

void SntpWindowTest::daemonClockIsSetOnlyOnTheUsersWord_data()
{
    QTest::addColumn<bool>("agree");
    QTest::addColumn<QList<qint64>>("set");
    QTest::addColumn<QString>("status");

    // The user takes 30.5 s to answer; the clock is set to the server's time then.
    const qint64 answered = pcTime.toMSecsSinceEpoch() + 250 + 30500;
    QTest::newRow("agreed") << true << QList<qint64>{answered}
                            << "Time from 127.0.0.1: 10:00:01  Sat Dec 12 2026 UTC  (SNTP: "
                               "Offset +250.000 ms  Delay 0.000 ms  Stratum 2  Ref 192.0.2.1)";
    QTest::newRow("declined") << false << QList<qint64>{}
                              << "Time from 127.0.0.1: 10:00:01  Sat Dec 12 2026 UTC  (not set: a "
                                 "step of 0.250 s against the system's time service was "
                                 "declined)";
}

void SntpWindowTest::daemonClockIsSetOnlyOnTheUsersWord()
{
    QFETCH(bool, agree);
    QFETCH(QList<qint64>, set);
    QFETCH(QString, status);
    SntpServer server(ahead(250));
    Window w(server.port());
    w.setter.setTimeService(daemonKeepsTheClock());
    w.useServers({sntpLoopback});

    QList<UserMessage> questions;
    const MessageSink collector = SetMessageSink([&](const UserMessage &message) {
        questions << message;
        w.clock.advance(30500);
        return agree;
    });
    w.synchAndWait();
    SetMessageSink(collector);

    // Even a quarter of a second is the user's to take while a daemon keeps the clock.
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().kind, UserMessage::Kind::Question);
    QVERIFY2(questions.first().text.startsWith(
                 QLatin1String("The time server 127.0.0.1 is 0.250 s ahead of the PC clock.\n\n"
                               "The system's time service keeps this clock")),
             qPrintable(questions.first().text));
    QCOMPARE(w.setter.instantsMs(), set);
    QCOMPARE(w.status(), status);
    QCOMPARE(w.page->TimeService->text(),
             QStringLiteral("A time daemon keeps this clock: measuring only"));
    QVERIFY(w.page->TimeService->toolTip().contains(QLatin1String("NTP on, synchronised")));
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("0.250 Sec"));
}

void SntpWindowTest::automaticSynchOnlyMeasuresBesideADaemon()
{
    SntpServer server(ahead(-3200));
    Window w(server.port());
    w.setter.setTimeService(daemonKeepsTheClock());
    w.useServers({sntpLoopback});
    w.page->Synch_Every->setChecked(true);
    w.page->SynchPeriod->setItemIndex(Hourly);

    w.form->Timer1Timer();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->SynchRunning(), 10000);

    QCOMPARE(w.messages.messages.size(), 0); // nobody is asked
    QVERIFY(w.setter.instantsMs().isEmpty());
    QCOMPARE(w.status(), QStringLiteral("Time from 127.0.0.1: 09:59:57  Sat Dec 12 2026 UTC  "
                                        "(measured only: the system's time service keeps the "
                                        "clock; the server's time is 3.200 s behind the PC "
                                        "clock)"));
    QCOMPARE(w.page->TimeDiff->text(), QStringLiteral("-3.200 Sec"));
}

void SntpWindowTest::timeProtocolFailureIsExplainedOnThePage()
{
    RefusingPort refusing;
    Window w(123, refusing.port());
    w.useServers({{QStringLiteral("127.0.0.1"), ServerProtocol::Time}});
    w.synchAndWait();

    // The status bar keeps its text; the page says what it means and what to do.
    QCOMPARE(w.status(),
             QStringLiteral("Socket call failed Winsock code #10061 conn refused by host"));
    const QString words = QStringLiteral("127.0.0.1 does not speak the Time Protocol: the "
                                         "connection to TCP port %1 was refused. Choose another "
                                         "server, or mark this one SNTP in the server list.")
                              .arg(refusing.port());
    const QLabel *note = w.page->ServerNote;
    // Longer than a line: wrapped, and whole on the page, at the page's own size.
    QCOMPARE(note->text(), words);
    QVERIFY(note->wordWrap());
    QVERIFY(note->fontMetrics().horizontalAdvance(words) > note->width());
    QVERIFY2(note->heightForWidth(note->width()) <= note->height(),
             qPrintable(QString::number(note->heightForWidth(note->width()))));
    QVERIFY(note->font().pixelSize() >= 11);
    QVERIFY(!note->isHidden());
    QVERIFY(note->toolTip().isEmpty());
}

void SntpWindowTest::editorChoosesTheProtocolPerEntry()
{
    ScratchDirectory dir;
    ScopedEnvironment config("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    dir.write(QStringLiteral("mdhosts.txt"), "a.example\r\nb.example sntp\r\n");
    MessageCollector messages;
    TForm4 dialog;
    QCOMPARE(dialog.size(), QSize(416, 214)); // the box fits the dialog as it was
    QCOMPARE(ServerListServers(dialog.ServerList),
             (QList<ServerEntry>{{"a.example", ServerProtocol::Time},
                                 {"b.example", ServerProtocol::Sntp}}));
    QVERIFY(!dialog.SntpBox->isChecked());
    dialog.ServerList->setCurrentIndex(1);
    QVERIFY(dialog.SntpBox->isChecked());

    // The box changes the entry shown; with a new name typed, it is for the next Add.
    dialog.ServerList->setCurrentIndex(0);
    dialog.SntpBox->click();
    dialog.ServerList->setCurrentIndex(1);
    dialog.SntpBox->click();
    dialog.ServerList->setEditText(QStringLiteral("c.example"));
    dialog.SntpBox->click();
    QCOMPARE(ServerListProtocol(dialog.ServerList, 1), ServerProtocol::Time);
    dialog.AddButton->click();
    QCOMPARE(ServerListServers(dialog.ServerList),
             (QList<ServerEntry>{{"a.example", ServerProtocol::Sntp},
                                 {"b.example", ServerProtocol::Time},
                                 {"c.example", ServerProtocol::Sntp}}));
    dialog.OKButton->click();
    QCOMPARE(dir.read(QStringLiteral("mdhosts.txt")),
             QByteArray("a.example sntp\r\nb.example\r\nc.example sntp\r\n"));
    QCOMPARE(messages.messages.size(), 0);
}

void SntpWindowTest::settingsKeepTheSelectedServersProtocol()
{
    // With the list file, its marks say how each server is asked; a save names the selected
    // server's protocol only once it is SNTP, and from then on every time.
    {
        Window w(123, 37, true);
        w.dir.write(QStringLiteral("mdhosts.txt"), "a.example\r\nb.example sntp\r\n");
        w.page->LoadServerListFile();
        w.page->HostList->setCurrentIndex(0);
        w.form->SaveSettings1Click();
        QFile ini(w.services.settingsFile);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("NTPProtocol"));
        ini.close();

        w.page->HostList->setCurrentIndex(1);
        w.form->SaveSettings1Click();
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("\nNTPHost=1\n"));
        ini.close();
        w.page->HostList->setCurrentIndex(0);
        w.form->SaveSettings1Click();
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        QVERIFY2(text.contains("\nNTPProtocol=Time\n"), text.constData());
        QCOMPARE(text.count("NTPProtocol"), 1);
    }
    // Without the list file the built-in list is in effect; the settings' word holds for the
    // selected server, and only for it.
    {
        ScratchDirectory dir;
        ScopedEnvironment config("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        const QString ini = dir.filePath(QStringLiteral("Meridane.ini"));
        dir.write(QStringLiteral("Meridane.ini"), "[default]\nNTPHost=2\nNTPProtocol=SNTP\n");
        MessageCollector messages;
        FakeTimeSource clock;
        Services services;
        services.clock = &clock;
        services.settingsFile = ini;
        TMainForm form(services);
        form.show();
        QTRY_COMPARE(form.Internet->HostList->currentIndex(), 2);
        QCOMPARE(ServerListProtocol(form.Internet->HostList, 2), ServerProtocol::Sntp);
        QCOMPARE(ServerListProtocol(form.Internet->HostList, 1), ServerProtocol::Time);
        QCOMPARE(form.Internet->ServerNote->text(),
                 QStringLiteral("Asked by SNTP on UDP port 123"));
    }
}

QTEST_MAIN(SntpWindowTest)
#include "tst_sntpwindow.moc"
