#include "FileSizeLimit.h"
#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ZoneFixtures.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/SynchController.h"
#include "pages/StopWatchPage.h"
#include "platform/RegularFile.h"
#include "shell/MainForm.h"
#include "shell/PopupHints.h"
#include "widgets/SettingsColor.h"
#include "timezones/InternationalPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

// The text a first save writes when nothing was changed.
const QByteArray freshFile = "[Cities]\n"
                             "City1=0\n"
                             "City2=1\n"
                             "City3=2\n"
                             "City4=3\n"
                             "City5=4\n"
                             "City6=5\n"
                             "City1Zone=Zone 0\n"
                             "City2Zone=Zone 1\n"
                             "City3Zone=Zone 2\n"
                             "City4Zone=Zone 3\n"
                             "City5Zone=Zone 4\n"
                             "City6Zone=Zone 5\n"
                             "[default]\n"
                             "Militarytime=0\n"
                             "Hints=1\n"
                             "SetPCClock=0\n"
                             "AvgTimeErr=0\n"
                             "NTPHost=0\n"
                             "TimeColor=16711680\n"
                             "CityTime1Color=16711680\n"
                             "CityTime2Color=16711680\n"
                             "CityTime3Color=16711680\n"
                             "CityTime4Color=16711680\n"
                             "CityTime5Color=16711680\n"
                             "CityTime6Color=16711680\n"
                             "CityFont=Arial\n"
                             "CityFontSize=10\n"
                             "Y2KCountDownColor=16711680\n"
                             "Y2KMonthCountDownColor=16711680\n"
                             "AutoSynch=0\n"
                             "SynchPeriod=0\n"
                             "[defaul]\n"
                             "NumberOfHits=1\n";

QList<ZoneRecord> eightZones()
{
    QList<ZoneRecord> zones;
    for (int i = 0; i < 8; ++i)
        zones << ZoneOf(QStringLiteral("Zone %1").arg(i),
                        QStringLiteral("(UTC+0%1:00) Zone %1").arg(i), ZoneRules(-60 * i));
    return zones;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The main window on a fake clock, eight zones and a settings file in a scratch folder,
// shown, so that its show handler has loaded the settings.
struct Window {
    explicit Window(const std::optional<QByteArray> &settings = std::nullopt,
                    const QString &folder = {}, const QList<ZoneRecord> &catalogue = eightZones())
        : path((folder.isEmpty() ? dir.path() : folder) + QStringLiteral("/Meridane.ini")),
          zones(catalogue)
    {
        if (settings)
            writeFile(path, *settings);
        Services services;
        services.clock = &clock;
        services.zones = &zones;
        services.settingsFile = path;
        form = std::make_unique<TMainForm>(services);
        form->show();
    }
    QByteArray file() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    QStringList errors() const
    {
        QStringList texts;
        for (const UserMessage &m : messages.messages)
            if (m.kind == UserMessage::Kind::Error && !m.text.startsWith(QLatin1String("Cannot open file")))
                texts << m.text;
        return texts;
    }
    TNetworkTimePage &net() const { return *form->Internet; }
    TInternationalPage &cities() const { return *form->International; }

    MessageCollector messages;
    QTemporaryDir dir;
    QString path;
    FakeTimeSource clock;
    FixtureZoneSource zones;
    std::unique_ptr<TMainForm> form;
};
} // namespace

class MainFormSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWithoutFile();
    void everyKeyRoundTrips();
    void settingsSurviveRestart();
    void driftCount_data();
    void driftCount();
    void colours_data();
    void colours();
    void synchPeriod_data();
    void synchPeriod();
    void autoSynchRunsClickOnlyOnChange_data();
    void autoSynchRunsClickOnlyOnChange();
    void positionOutsideListSelectsNone_data();
    void positionOutsideListSelectsNone();
    void hints_data();
    void hints();
    void userLinesSurviveSave();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void closeWithoutSavingWhenTheUserSaysSo();
    void sessionManagerHasTheSettingsSaved();
    void sessionEndAsksNothing_data();
    void sessionEndAsksNothing();
    void closeAfterFailedShowKeepsStoredSettings();
    void refusedFileIsReplacedOnlyWhenTheUserSaysSo_data();
    void refusedFileIsReplacedOnlyWhenTheUserSaysSo();
    void cityFontSizeIsShownWithinBounds_data();
    void cityFontSizeIsShownWithinBounds();
    void fileFromBeforeGainsOnlyTheZoneNames();
    void zonesAreFoundByName_data();
    void zonesAreFoundByName();
    void unknownZoneNameIsKeptUntilAnotherZoneIsPicked();
};

void MainFormSettingsTest::firstStartWithoutFile()
{
    Window w;
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(w.cities().City[i]->currentIndex(), i);
        QCOMPARE(w.cities().City[i]->font().family(), QStringLiteral("Arial"));
        QCOMPARE(w.cities().City[i]->font().pointSize(), 10);
        QCOMPARE(FontColor(w.cities().CityTime[i]), blue);
    }
    QCOMPARE(w.form->Display24Hour->isChecked(), false);
    QCOMPARE(w.form->Hints1->isChecked(), true);
    QCOMPARE(PopupHintsEnabled(), true);
    QCOMPARE(w.net().SetPCClock->isChecked(), false);
    QCOMPARE(w.net().Synch_Every->isChecked(), false);
    QCOMPARE(w.net().SynchPeriod->itemIndex(), 0);
    QVERIFY(w.net().SynchPeriod->isEnabled());
    QCOMPARE(w.net().HostList->currentIndex(), 0);
    QCOMPARE(FontColor(w.form->TimeDisp), blue);
    QCOMPARE(w.form->Synchronisation->Drift.AvgTimeErr, 0.0f);
    QCOMPARE(w.form->Synchronisation->Drift.NumberOfHits, 1);
    QVERIFY(w.form->Timer1.isActive());
    QCOMPARE(w.file(), QByteArray("<no file>")); // loading writes nothing

    w.form->SaveSettings1Click();
    QCOMPARE(w.errors(), QStringList());
    QCOMPARE(w.file(), freshFile);
}

void MainFormSettingsTest::everyKeyRoundTrips()
{
    // Every key away from its default; what a save writes back is the same text.
    const QByteArray stored = "[Cities]\n"
                              "City1=7\n"
                              "City2=6\n"
                              "City3=2\n"
                              "City4=3\n"
                              "City5=0\n"
                              "City6=1\n"
                              "City1Zone=Zone 7\n"
                              "City2Zone=Zone 6\n"
                              "City3Zone=Zone 2\n"
                              "City4Zone=Zone 3\n"
                              "City5Zone=Zone 0\n"
                              "City6Zone=Zone 1\n"
                              "City2Label=Office\n"
                              "City6Label=\"  Mum \"\n"
                              "[default]\n"
                              "Militarytime=1\n"
                              "Hints=0\n"
                              "SetPCClock=1\n"
                              "AvgTimeErr=0.100000001490116\n"
                              "NTPHost=2\n"
                              "TimeColor=255\n"
                              "CityTime1Color=65280\n"
                              "CityTime2Color=1\n"
                              "CityTime3Color=256\n"
                              "CityTime4Color=65536\n"
                              "CityTime5Color=8421504\n"
                              "CityTime6Color=16777215\n"
                              "CityFont=Courier New\n"
                              "CityFontSize=14\n"
                              "Y2KCountDownColor=4660\n"
                              "Y2KMonthCountDownColor=1193046\n"
                              "AutoSynch=1\n"
                              "SynchPeriod=1\n"
                              "[defaul]\n"
                              "NumberOfHits=5\n";
    Window w(stored);
    QCOMPARE(w.cities().City[0]->currentIndex(), 7);
    QCOMPARE(w.cities().City[2]->currentIndex(), 2);
    QCOMPARE(w.cities().ClockName(1), QStringLiteral("Office"));
    QCOMPARE(w.cities().ClockName(2), QStringLiteral("Zone 2"));
    QCOMPARE(w.cities().ClockName(5), QStringLiteral("Mum"));
    QCOMPARE(w.form->Display24Hour->isChecked(), true);
    QCOMPARE(w.form->Hints1->isChecked(), false);
    QCOMPARE(w.net().SetPCClock->isChecked(), true);
    QCOMPARE(w.net().Synch_Every->isChecked(), true);
    QCOMPARE(w.net().SynchPeriod->itemIndex(), 1);
    QCOMPARE(w.net().HostList->currentIndex(), 2);
    QCOMPARE(w.form->Synchronisation->Drift.AvgTimeErr, 0.1f);
    QCOMPARE(w.form->Synchronisation->Drift.NumberOfHits, 5);
    QCOMPARE(FontColor(w.form->TimeDisp), red);
    QCOMPARE(FontColor(w.cities().CityTime[0]), QColor(0, 255, 0));
    QCOMPARE(FontColor(w.cities().CityTime[4]), QColor(128, 128, 128));
    for (QComboBox *list : w.cities().City) {
        QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(list->font().pointSize(), 14);
    }

    w.form->SaveSettings1Click();
    QCOMPARE(w.errors(), QStringList());
    // The one change: a label is stored as it is kept, without its blanks.
    QByteArray cleaned = stored;
    cleaned.replace("City6Label=\"  Mum \"", "City6Label=Mum");
    QCOMPARE(w.file(), cleaned);
}

void MainFormSettingsTest::settingsSurviveRestart()
{
    QTemporaryDir folder;
    {
        Window first(std::nullopt, folder.path());
        TMainForm &form = *first.form;
        form.Display24Hour->setChecked(true);
        form.Hints1->setChecked(false);
        SetFontColor(form.TimeDisp, red);
        SetFontColor(first.cities().CityTime[5], QColor(1, 2, 3));
        for (QComboBox *list : first.cities().City) // as the font menu does: all six at once
            list->setFont(QFont(QStringLiteral("DejaVu Sans"), 16));
        first.cities().City[0]->setCurrentIndex(6);
        first.net().SetPCClock->setChecked(true);
        first.net().Synch_Every->setChecked(true);
        first.net().SynchPeriod->setItemIndex(2);
        first.net().HostList->setCurrentIndex(1);
        form.Synchronisation->Drift = {0.25f, 4};
        QVERIFY(form.close());
        QCOMPARE(first.errors(), QStringList());
    }
    Window second(std::nullopt, folder.path());
    TMainForm &form = *second.form;
    QCOMPARE(form.Display24Hour->isChecked(), true);
    QCOMPARE(form.Hints1->isChecked(), false);
    QCOMPARE(PopupHintsEnabled(), false);
    QCOMPARE(FontColor(form.TimeDisp), red);
    QCOMPARE(FontColor(second.cities().CityTime[5]), QColor(1, 2, 3));
    for (QComboBox *list : second.cities().City) {
        QCOMPARE(list->font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(list->font().pointSize(), 16);
    }
    QCOMPARE(second.cities().City[0]->currentIndex(), 6);
    QCOMPARE(second.cities().City[1]->currentIndex(), 1);
    QCOMPARE(second.net().SetPCClock->isChecked(), true);
    QCOMPARE(second.net().Synch_Every->isChecked(), true);
    QCOMPARE(second.net().SynchPeriod->itemIndex(), 2);
    QCOMPARE(second.net().HostList->currentIndex(), 1);
    QCOMPARE(form.Synchronisation->Drift.AvgTimeErr, 0.25f);
    QCOMPARE(form.Synchronisation->Drift.NumberOfHits, 4);
}

void MainFormSettingsTest::driftCount_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<qint32>("hits");

    QTest::newRow("zero is kept") << QByteArray("0") << 0;
    QTest::newRow("negative gives the default") << QByteArray("-3") << 1;
}

void MainFormSettingsTest::driftCount()
{
    QFETCH(QByteArray, stored);
    QFETCH(qint32, hits);
    Window w("[default]\nAvgTimeErr=2.5\n[defaul]\nNumberOfHits=" + stored + "\n");
    QCOMPARE(w.form->Synchronisation->Drift.NumberOfHits, hits);
    QCOMPARE(w.form->Synchronisation->Drift.AvgTimeErr, 2.5f);
    w.form->SaveSettings1Click();
    QCOMPARE(w.errors(), QStringList());
    QVERIFY2(w.file().contains("\nNumberOfHits=" + QByteArray::number(hits) + "\n"),
             w.file().constData());
}

void MainFormSettingsTest::colours_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("0x") << QByteArray("0xFF") << red;
    QTest::newRow("dollar") << QByteArray("$FF") << red;
    QTest::newRow("decimal") << QByteArray("255") << red;
    QTest::newRow("0X, green byte") << QByteArray("0X00FF00") << QColor(0, 255, 0);
    QTest::newRow("top byte ignored") << QByteArray("0x01FF0000") << blue;
    QTest::newRow("word") << QByteArray("red") << blue;
    QTest::newRow("empty") << QByteArray("") << blue;
}

void MainFormSettingsTest::colours()
{
    QFETCH(QByteArray, value);
    QFETCH(QColor, expected);
    Window w("[default]\nTimeColor=" + value + "\nCityTime3Color=" + value + "\n");
    QCOMPARE(FontColor(w.form->TimeDisp), expected);
    QCOMPARE(FontColor(w.cities().CityTime[2]), expected);
    QCOMPARE(FontColor(w.cities().CityTime[1]), blue);
}

void MainFormSettingsTest::synchPeriod_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("selected");

    QTest::newRow("at startup") << QByteArray("0") << 0;
    QTest::newRow("hourly") << QByteArray("1") << 1;
    QTest::newRow("daily") << QByteArray("2") << 2;
    QTest::newRow("past the end selects daily") << QByteArray("7") << 2;
    QTest::newRow("negative selects none") << QByteArray("-5") << -1;
    QTest::newRow("word gives the default") << QByteArray("often") << 0;
}

void MainFormSettingsTest::synchPeriod()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, selected);
    Window w("[default]\nSynchPeriod=" + stored + "\n");
    QCOMPARE(w.net().SynchPeriod->itemIndex(), selected);
    w.form->SaveSettings1Click();
    QVERIFY(w.file().contains("\nSynchPeriod=" + QByteArray::number(selected) + "\n"));
}

void MainFormSettingsTest::autoSynchRunsClickOnlyOnChange_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("checked");

    QTest::newRow("on") << QByteArray("1") << true;
    QTest::newRow("off") << QByteArray("0") << false;
    QTest::newRow("missing") << QByteArray() << false;
}

void MainFormSettingsTest::autoSynchRunsClickOnlyOnChange()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, checked);
    Window w(stored.isNull() ? QByteArray() : "[default]\nAutoSynch=" + stored + "\n");
    QCOMPARE(w.net().Synch_Every->isChecked(), checked);
    // The period group is built enabled; only clearing the box by hand disables it.
    QVERIFY(w.net().SynchPeriod->isEnabled());
}

void MainFormSettingsTest::positionOutsideListSelectsNone_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("zone list past its end") << QByteArray("City2") << QByteArray("8");
    QTest::newRow("zone list negative") << QByteArray("City2") << QByteArray("-3");
    QTest::newRow("server list past its end") << QByteArray("NTPHost") << QByteArray("100000");
    QTest::newRow("server list negative") << QByteArray("NTPHost") << QByteArray("-1");
}

void MainFormSettingsTest::positionOutsideListSelectsNone()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    const QByteArray section = key == "NTPHost" ? "default" : "Cities";
    Window w("[" + section + "]\n" + key + "=" + stored + "\n");
    const bool zoneList = key != "NTPHost";
    QComboBox *list = zoneList ? w.cities().City[1] : w.net().HostList;
    QVERIFY(list->count() >= 3);
    if (zoneList) {
        // The first tick, run as the window is shown, repairs a zone list without a
        // selection to its first zone; the stored -1 shows only until then.
        QCOMPARE(list->currentIndex(), 0);
        list->setCurrentIndex(-1);
    }
    QCOMPARE(list->currentIndex(), -1);
    // A list with no selection is stored as -1.
    w.form->SaveSettings1Click();
    QVERIFY(w.file().contains("\n" + key + "=-1\n"));
}

void MainFormSettingsTest::hints_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("on");

    QTest::newRow("off") << QByteArray("0") << false;
    QTest::newRow("on") << QByteArray("1") << true;
}

void MainFormSettingsTest::hints()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, on);
    Window w("[default]\nHints=" + stored + "\n");
    QCOMPARE(w.form->Hints1->isChecked(), on);
    QCOMPARE(PopupHintsEnabled(), on);

    QLabel *control = w.form->TimeDisp;
    control->show();
    QToolTip::hideText();
    QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &ask);
    QCOMPARE(QToolTip::isVisible(), on);
    QToolTip::hideText();

    // The status bar shows the hint under the pointer whether pop-ups are on or off.
    QStatusTipEvent tip(control->statusTip());
    QApplication::sendEvent(control, &tip);
    QCOMPARE(w.form->SB->currentMessage(), QStringLiteral("Current local time"));
}

void MainFormSettingsTest::userLinesSurviveSave()
{
    Window w("; my clock, set up by hand\n"
             "[cities]\n"
             "City1=2\n"
             "[Extra]\n"
             "Note=keep\n"
             "[DEFAULT]\n"
             "MILITARYTIME=1\n"
             "a line that is no key\n"
             "Theme=dark\n");
    QCOMPARE(w.form->Display24Hour->isChecked(), true);
    QCOMPARE(w.cities().City[0]->currentIndex(), 2);

    w.form->SaveSettings1Click();
    QByteArray expected = "; my clock, set up by hand\n"
                          "[cities]\n"
                          "City1=2\n"
                          "City2=1\n"
                          "City3=2\n"
                          "City4=3\n"
                          "City5=4\n"
                          "City6=5\n"
                          "City1Zone=Zone 2\n"
                          "City2Zone=Zone 1\n"
                          "City3Zone=Zone 2\n"
                          "City4Zone=Zone 3\n"
                          "City5Zone=Zone 4\n"
                          "City6Zone=Zone 5\n"
                          "[Extra]\n"
                          "Note=keep\n"
                          "[DEFAULT]\n"
                          "MILITARYTIME=1\n"
                          "a line that is no key\n"
                          "Theme=dark\n";
    // The rest of "default" and the "defaul" section as a fresh file has them.
    const QByteArray fresh = freshFile;
    expected += fresh.mid(fresh.indexOf("Hints=1"));
    QCOMPARE(w.file(), expected);
}

void MainFormSettingsTest::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("closing");
    QTest::addColumn<bool>("stopWatchRunning");

    QTest::newRow("File > Save Settings") << false << false;
    QTest::newRow("closing") << true << false;
    QTest::newRow("closing, stopwatch running") << true << true;
}

void MainFormSettingsTest::failedSaveKeepsOldFile()
{
    QFETCH(bool, closing);
    QFETCH(bool, stopWatchRunning);
    const QByteArray old = "; mine\n[default]\nMilitarytime=0\n";
    Window w(old);
    w.form->Display24Hour->setChecked(true);
    if (stopWatchRunning)
        w.form->StopWatch->Timer2.start();

    {
        // Tests run as root, whom no folder permission stops: a full disk does.
        FileSizeLimit full(16);
        if (closing)
            QVERIFY(!w.form->close());
        else
            w.form->SaveSettings1Click();
    }
    const QString failure = QStringLiteral("Unable to write to ") + w.path;
    if (closing) {
        // Closing asks whether to end without the settings; the answer here is no.
        const UserMessage &question = w.messages.messages.last();
        QCOMPARE(question.kind, UserMessage::Kind::Question);
        QVERIFY(question.text.startsWith(failure));
        QCOMPARE(w.errors(), QStringList());
    } else {
        QCOMPARE(w.errors(), QStringList{failure});
    }
    QCOMPARE(w.file(), old);
    QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Meridane.ini")});

    // The window stays open with its clocks going, and closes once the cause is gone.
    QVERIFY(w.form->isVisible());
    QVERIFY(w.form->Timer1.isActive());
    QCOMPARE(w.form->StopWatch->Timer2.isActive(), stopWatchRunning);
    QVERIFY(w.form->close());
    QVERIFY(!w.form->isVisible());
    QVERIFY(w.file().startsWith("; mine\n[default]\nMilitarytime=1\n"));
}

void MainFormSettingsTest::closeWithoutSavingWhenTheUserSaysSo()
{
    const QByteArray old = "; mine\n[default]\nMilitarytime=0\n";
    Window w(old);
    w.form->Display24Hour->setChecked(true);
    w.form->StopWatch->Timer2.start();

    // The question comes while the clocks still run, and the answer is to close.
    bool tickingWhileAsked = false;
    const MessageSink previous = SetMessageSink([&](const UserMessage &message) {
        tickingWhileAsked = w.form->Timer1.isActive() && w.form->StopWatch->Timer2.isActive();
        return message.kind == UserMessage::Kind::Question;
    });
    {
        FileSizeLimit full(16);
        QVERIFY(w.form->close());
    }
    SetMessageSink(previous);
    QVERIFY(tickingWhileAsked);
    QVERIFY(!w.form->isVisible());
    QVERIFY(!w.form->Timer1.isActive());
    QVERIFY(!w.form->StopWatch->Timer2.isActive());
    QCOMPARE(w.file(), old);
}

void MainFormSettingsTest::sessionManagerHasTheSettingsSaved()
{
    // Before a logout the session manager asks that changes be kept: they are saved at once,
    // and the program runs on until it is told to end (a logout may yet be cancelled).
    Window w("[default]\nMilitarytime=0\n");
    w.form->Display24Hour->setChecked(true);
    auto *manager = qApp->findChild<QSessionManager *>();
    QVERIFY(manager);
    emit qApp->commitDataRequest(*manager);
    QVERIFY(w.file().startsWith("[default]\nMilitarytime=1\n"));
    QVERIFY(w.form->isVisible());
    QVERIFY(w.form->Timer1.isActive());
    QCOMPARE(w.errors(), QStringList());

    // Its end comes as a request to quit, which closes the window through the close steps.
    w.form->Display24Hour->setChecked(false);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!w.form->isVisible());
    QVERIFY(w.file().startsWith("[default]\nMilitarytime=0\n"));
}

void MainFormSettingsTest::sessionEndAsksNothing_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("window shown") << false << false;
    QTest::newRow("window in the tray") << true << false;
    QTest::newRow("settings cannot be written") << false << true;
}

void MainFormSettingsTest::sessionEndAsksNothing()
{
    // SIGTERM or SIGHUP: the close steps run as for File > Exit, wherever the window is, and
    // the run ends. Nobody is there to answer, so a failed save is not a question.
    QFETCH(bool, hidden);
    QFETCH(bool, diskFull);
    const QByteArray old = "[default]\nMilitarytime=0\n";
    Window w(old);
    w.form->Display24Hour->setChecked(true);
    w.form->StopWatch->Timer2.start();
    if (hidden)
        w.form->hide();
    QTimer::singleShot(0, w.form.get(), &TMainForm::EndSession);
    {
        std::optional<FileSizeLimit> full;
        if (diskFull)
            full.emplace(16);
        QCOMPARE(QApplication::exec(), 0);
    }
    QCOMPARE(w.errors(), QStringList());
    for (const UserMessage &message : std::as_const(w.messages.messages))
        QVERIFY2(message.kind != UserMessage::Kind::Question, qPrintable(message.text));
    QVERIFY(!w.form->isVisible());
    QVERIFY(!w.form->Timer1.isActive());
    QVERIFY(!w.form->StopWatch->Timer2.isActive());
    if (diskFull)
        QCOMPARE(w.file(), old);
    else
        QVERIFY(w.file().startsWith("[default]\nMilitarytime=1\n"));
}

void MainFormSettingsTest::closeAfterFailedShowKeepsStoredSettings()
{
    // A zone catalogue that cannot be read stops the show handler before the settings are
    // applied; closing then must not write the window's built-in values over the user's.
    MessageCollector messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Meridane.ini"));
    const QByteArray stored = "[default]\nMilitarytime=1\nTimeColor=255\n[Cities]\nCity1=1\n";
    writeFile(path, stored);
    FakeTimeSource clock;
    FixtureZoneSource zones({ZoneOf(QStringLiteral("A"), QStringLiteral("(GMT) Alpha"), ZoneRules(0)),
                             {QStringLiteral("B"), QStringLiteral("(GMT) Bravo"),
                              TziBytes(ZoneRules(0)) + QByteArray(17, '\0')}});
    Services services;
    services.clock = &clock;
    services.zones = &zones;
    services.settingsFile = path;
    TMainForm form(services);
    form.show();
    QVERIFY(!form.Timer1.isActive());
    QVERIFY(messages.texts().contains(QStringLiteral("Could not open Meridane.ini file")));

    QVERIFY(form.close());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stored);
}

void MainFormSettingsTest::refusedFileIsReplacedOnlyWhenTheUserSaysSo_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("closing"); // or File > Save Settings
    QTest::addColumn<bool>("replace"); // the user's answer

    const QString pipe = QStringLiteral("it is a named pipe, not a regular file");
    const QString device = QStringLiteral("it is a device, not a regular file");
    const QString large =
        QStringLiteral("it is larger than 4 MiB, far more than a Meridane file holds");
    QTest::newRow("named pipe, Save Settings, leave it") << "fifo" << pipe << false << false;
    QTest::newRow("named pipe, closing, replace") << "fifo" << pipe << true << true;
    QTest::newRow("link to /dev/zero, closing, leave it") << "zero" << device << true << false;
    QTest::newRow("link to /dev/zero, Save Settings, replace") << "zero" << device << false << true;
    QTest::newRow("far too large, closing, leave it") << "large" << large << true << false;
    QTest::newRow("far too large, Save Settings, replace") << "large" << large << false << true;
}

void MainFormSettingsTest::refusedFileIsReplacedOnlyWhenTheUserSaysSo()
{
    QFETCH(QString, thing);
    QFETCH(QString, reason);
    QFETCH(bool, closing);
    QFETCH(bool, replace);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Meridane.ini"));
    const QByteArray name = QFile::encodeName(path);
    if (thing == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (thing == QLatin1String("zero")) {
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else {
        // The values at its head are never applied: the file is not read at all.
        writeFile(path, "[default]\nMilitarytime=1\nTimeColor=255\n");
        QCOMPARE(::truncate(name.constData(), OwnFileLimit + 1), 0); // sparse: no disk spent
    }
    struct stat before {};
    QCOMPARE(::lstat(name.constData(), &before), 0);
    const auto untouched = [&] {
        struct stat now {};
        return ::lstat(name.constData(), &now) == 0 && now.st_mode == before.st_mode &&
               now.st_ino == before.st_ino && now.st_size == before.st_size;
    };
    const auto messagesOf = [](const Window &w, UserMessage::Kind kind) {
        QList<UserMessage> found;
        for (const UserMessage &m : w.messages.messages)
            if (m.kind == kind && !m.text.startsWith(QLatin1String("Cannot open file")))
                found << m;
        return found;
    };

    // The clock starts, on its defaults, and says why it left the file alone.
    Window w(std::nullopt, folder.path());
    w.messages.answer = replace;
    QVERIFY(w.form->Timer1.isActive());
    QCOMPARE(w.form->Display24Hour->isChecked(), false);
    QCOMPARE(FontColor(w.form->TimeDisp), blue);
    const QList<UserMessage> notices = messagesOf(w, UserMessage::Kind::Information);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0].caption, QStringLiteral("File Error"));
    QVERIFY2(notices[0].text.startsWith(QStringLiteral("Could not open Meridane.ini file\n\n") +
                                        path + QStringLiteral(": ") + reason),
             qPrintable(notices[0].text));
    QVERIFY(untouched());

    if (closing)
        QVERIFY(w.form->close()); // whichever the answer, the window closes
    else
        w.form->SaveSettings1Click();
    const QList<UserMessage> questions = messagesOf(w, UserMessage::Kind::Question);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].text.startsWith(path + QStringLiteral(" could not be read when "
                                                                "Meridane started: ") + reason),
             qPrintable(questions[0].text));
    QCOMPARE(w.errors(), QStringList());

    if (replace) {
        // The name now holds the settings as a file of their own; what it held (or pointed
        // to) is not written to.
        struct stat now {};
        QCOMPARE(::lstat(name.constData(), &now), 0);
        QVERIFY(S_ISREG(now.st_mode));
        QCOMPARE(w.file(), freshFile);
        if (!closing) {
            // The file is the program's own from now on: the next save asks nothing.
            w.form->SaveSettings1Click();
            QCOMPARE(messagesOf(w, UserMessage::Kind::Question).size(), 1);
            QCOMPARE(w.file(), freshFile);
        }
    } else {
        QVERIFY(untouched());
        if (!closing) {
            // Still not the program's file: closing asks again, and leaves it again.
            QVERIFY(w.form->close());
            QCOMPARE(messagesOf(w, UserMessage::Kind::Question).size(), 2);
            QVERIFY(untouched());
        }
    }
    QCOMPARE(w.form->isVisible(), !closing && replace);
}

void MainFormSettingsTest::cityFontSizeIsShownWithinBounds_data()
{
    // The size the six lists show, and so the one a save writes back: a stored size they
    // cannot show is shown, and stored, at the nearer bound.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("ordinary") << QByteArray("14") << 14;
    QTest::newRow("smallest") << QByteArray("6") << 6;
    QTest::newRow("largest") << QByteArray("72") << 72;
    QTest::newRow("too small to read") << QByteArray("2") << 6;
    QTest::newRow("one past the largest") << QByteArray("73") << 72;
    QTest::newRow("blanks the lists") << QByteArray("5000") << 72;
    QTest::newRow("largest integer") << QByteArray("2147483647") << 72;
    QTest::newRow("zero: the lists keep their own") << QByteArray("0") << 10;
    QTest::newRow("negative: the lists keep their own") << QByteArray("-12") << 10;
}

void MainFormSettingsTest::cityFontSizeIsShownWithinBounds()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, shown);
    Window w("[default]\nCityFont=Courier New\nCityFontSize=" + stored + "\n");
    for (QComboBox *list : w.cities().City) {
        QCOMPARE(list->font().pointSize(), shown);
        QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
    }
    w.form->SaveSettings1Click();
    QCOMPARE(w.errors(), QStringList());
    QVERIFY2(w.file().contains("\nCityFontSize=" + QByteArray::number(shown) + "\n"),
             w.file().constData());
}

// A file written before zone names were stored: it loads as it always did, and a save
// changes nothing in it but six added lines.
void MainFormSettingsTest::fileFromBeforeGainsOnlyTheZoneNames()
{
    const QByteArray before = "[Cities]\r\n"
                              "City1=7\r\n"
                              "City2=6\r\n"
                              "City3=2\r\n"
                              "City4=3\r\n"
                              "City5=0\r\n"
                              "City6=1\r\n"
                              "[default]\r\n"
                              "Militarytime=1\r\n"
                              "Hints=0\r\n"
                              "SetPCClock=0\r\n"
                              "AvgTimeErr=0.25\r\n"
                              "NTPHost=2\r\n"
                              "TimeColor=255\r\n"
                              "CityTime1Color=65280\r\n"
                              "CityTime2Color=1\r\n"
                              "CityTime3Color=256\r\n"
                              "CityTime4Color=65536\r\n"
                              "CityTime5Color=8421504\r\n"
                              "CityTime6Color=16777215\r\n"
                              "CityFont=Arial\r\n"
                              "CityFontSize=10\r\n"
                              "Y2KCountDownColor=4660\r\n"
                              "Y2KMonthCountDownColor=1193046\r\n"
                              "AutoSynch=0\r\n"
                              "SynchPeriod=0\r\n"
                              "[defaul]\r\n"
                              "NumberOfHits=5\r\n";
    Window w(before);
    const int positions[] = {7, 6, 2, 3, 0, 1};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(w.cities().City[i]->currentIndex(), positions[i]);
        QCOMPARE(w.cities().ClockName(i), QStringLiteral("Zone %1").arg(positions[i]));
        QVERIFY(w.cities().CityLabel[i]->isHidden());
    }
    w.form->SaveSettings1Click();
    QCOMPARE(w.errors(), QStringList());
    QByteArray expected = before;
    expected.insert(expected.indexOf("[default]"), "City1Zone=Zone 7\r\n"
                                                   "City2Zone=Zone 6\r\n"
                                                   "City3Zone=Zone 2\r\n"
                                                   "City4Zone=Zone 3\r\n"
                                                   "City5Zone=Zone 0\r\n"
                                                   "City6Zone=Zone 1\r\n");
    QCOMPARE(w.file(), expected);
}

void MainFormSettingsTest::zonesAreFoundByName_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("saved");

    // The catalogue has gained "Zone 1a" since the file was written: every position from 2
    // on has moved down by one.
    QTest::newRow("a name the catalogue holds wins")
        << QByteArray("City1=2\nCity1Zone=Zone 2\n") << "Zone 2" << QByteArray("City1=3\nCity1Zone=Zone 2\n");
    QTest::newRow("a position is not needed")
        << QByteArray("City1Zone=Zone 7\n") << "Zone 7" << QByteArray("City1=8\nCity1Zone=Zone 7\n");
    QTest::newRow("names match exactly")
        << QByteArray("City1=2\nCity1Zone=zone 7\n") << "Zone 1a" << QByteArray("City1=2\nCity1Zone=zone 7\n");
    QTest::newRow("empty name: the position, as before")
        << QByteArray("City1=2\nCity1Zone=\n") << "Zone 1a" << QByteArray("City1=2\nCity1Zone=Zone 1a\n");
    QTest::newRow("unknown name: the position, name kept")
        << QByteArray("City1=4\nCity1Zone=Gone/Zone\n") << "Zone 3" << QByteArray("City1=4\nCity1Zone=Gone/Zone\n");
    QTest::newRow("unknown name and no position")
        << QByteArray("City1=99\nCity1Zone=Gone/Zone\n") << "Zone 0" << QByteArray("City1=0\nCity1Zone=Gone/Zone\n");
}

void MainFormSettingsTest::zonesAreFoundByName()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    QFETCH(QByteArray, saved);

    QList<ZoneRecord> catalogue = eightZones();
    catalogue.insert(3, ZoneOf(QStringLiteral("Zone 1a"), QStringLiteral("(UTC+01:30) Zone 1a"),
                               ZoneRules(-90)));
    Window w("[Cities]\n" + stored, {}, catalogue);
    w.form->Timer1Timer(); // a list without a selection gets its first zone
    QCOMPARE(w.cities().City[0]->currentText(), shown);
    QCOMPARE(w.cities().ClockName(0), shown);

    w.form->SaveSettings1Click();
    QCOMPARE(w.errors(), QStringList());
    const QByteArray file = w.file();
    for (const QByteArray &line : saved.split('\n'))
        QVERIFY2(file.contains(line + '\n'), line + " in\n" + file);
}

// A name the catalogue lacks (a zone removed by an update, or written by a newer database)
// is saved as it was read, so the clock finds its zone again once the database has it;
// until the user picks another zone for that clock.
void MainFormSettingsTest::unknownZoneNameIsKeptUntilAnotherZoneIsPicked()
{
    Window w("[Cities]\nCity1=4\nCity1Zone=Gone/Zone\nCity2=1\nCity2Zone=Gone/Zone\n");
    w.form->SaveSettings1Click();
    QCOMPARE(w.file(), QByteArray("[Cities]\nCity1=4\nCity1Zone=Gone/Zone\nCity2=1\n"
                                  "City2Zone=Gone/Zone\nCity3=2\n")
                           + freshFile.mid(freshFile.indexOf("City4=")).replace("City1Zone=Zone 0\nCity2Zone=Zone 1\n", ""));

    // Picked by hand: from the keyboard, and through the list's own signal as a mouse does.
    QComboBox *first = w.cities().City[0];
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(first->currentText(), QStringLiteral("Zone 5"));
    w.cities().City[1]->setCurrentIndex(1);
    emit w.cities().City[1]->activated(1); // the same zone again is still a choice
    w.form->SaveSettings1Click();
    QVERIFY2(w.file().contains("City1Zone=Zone 5\n"), w.file());
    QVERIFY2(w.file().contains("City2Zone=Zone 1\n"), w.file());

    // The zone the name stands for, back in the catalogue, is found by it.
    Window later("[Cities]\nCity1=4\nCity1Zone=Gone/Zone\n", {},
                 eightZones() << ZoneOf(QStringLiteral("Gone/Zone"), QStringLiteral("(UTC) Back"),
                                        ZoneRules(0)));
    QCOMPARE(later.cities().City[0]->currentText(), QStringLiteral("Back"));
}

QTEST_MAIN(MainFormSettingsTest)
#include "tst_mainformsettings.moc"
