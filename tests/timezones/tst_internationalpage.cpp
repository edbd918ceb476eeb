#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ZoneFixtures.h"
#include "platform/ZoneDatabase.h"
#include "base/CFormat.h"
#include "base/Settings.h"
#include "shell/MainForm.h"
#include "shell/SmallDisplay.h"
#include "widgets/ColorPopup.h"
#include "widgets/FontPopup.h"
#include "timezones/InternationalPage.h"
#include "timezones/PlanBar.h"
#include "timezones/PlanHourMarks.h"
#include "timezones/WorkHoursMark.h"
#include "timezones/ZoneLists.h"
#include "timezones/ZoneSearchPopup.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QInputDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

// The International Time page inside the main window: the six lists, the six clocks and
// their copy in the small display, driven by a fake clock and hand-made zones.
class InternationalPageTest : public QObject
{
    Q_OBJECT
private slots:
    void listsShareOneSortedOrder();
    void sixClocksAndTheSmallDisplay();
    void clockTextsFitTheirClocks();
    void missingSelectionBecomesTheFirstZone_data();
    void missingSelectionBecomesTheFirstZone();
    void incompleteZonesAreListed();
    void overlongTziStopsTheLoading();
    void emptyCatalogueShowsDashes_data();
    void emptyCatalogueShowsDashes();
    void clocksFollowTheNewYear();
    void systemDatabaseClocks_data();
    void systemDatabaseClocks();
    void zonesChangeAtTheirOwnInstant_data();
    void zonesChangeAtTheirOwnInstant();
    void labelsNameTheClocks();
    void clockIsNamedFromItsMenu();
    void searchPicksAZoneByItsCity();
    void searchCancelsAndClicks();
    void searchWithoutOtherNames();
    void searchOffsetsFollowTheClock();
    void plannerShowsAFixedInstant();
    void plannerReachesNextWeekAcrossAChange();
    void plannerReturnsToThePresent_data();
    void plannerReturnsToThePresent();
    void typedTimePlansThatMomentInItsZone();
    void copyGivesEveryClockAtTheShownMoment();
    void workingHoursMarks();
    void plannerThroughTheAccessibilityInterface();
    void plannerControlsAreLabelled();
    void passedPlanSaysTheSameEverywhere();
    void dayStepKeepsTheLocalTimeOfDay();
    void typedTimeTheClocksSkip_data();
    void typedTimeTheClocksSkip();
};

namespace {
// Zones as a registry would describe them, read in this (unsorted) order.
QList<ZoneRecord> handMadeZones()
{
    return {
        ZoneOf("Eastern", "(GMT-05:00) Eastern Time (US & Canada)", ZoneRules(300, 4, 1, 10, 5)),
        ZoneOf("Newfoundland", "(GMT-03:30) Newfoundland", ZoneRules(210, 4, 1, 10, 5)),
        ZoneOf("India", "(GMT+05:30) India", ZoneRules(-330)),
        ZoneOf("Hawaiian", "(GMT-10:00) Hawaii", ZoneRules(600)),
        ZoneOf("AUS Eastern", "(GMT+10:00) Canberra, Melbourne, Sydney", ZoneRules(-600, 10, 5, 3, 5)),
        ZoneOf("Tonga", "(GMT+13:00) Nuku'alofa", ZoneRules(-780)),
        ZoneOf("Dateline", "(GMT-12:00) Eniwetok, Kwajalein", ZoneRules(720)),
        ZoneOf("W. Europe", "(GMT+01:00) Amsterdam, Berlin", ZoneRules(-60, 3, 5, 10, 5)),
    };
}

const QStringList sortedTexts = {"Amsterdam, Berlin", "Canberra, Melbourne, Sydney",
                                 "Eastern Time (US & Canada)", "Eniwetok, Kwajalein",
                                 "Hawaii", "India", "Newfoundland", "Nuku'alofa"};

// The main window as the program builds it, on a fake clock, with the given zone database.
struct Window {
    Window(ZoneSource *zones, QDate date, QTime time, int offsetSeconds,
           const ZoneNameSource *zoneNames = nullptr)
    {
        clock.setLocal(date, time, offsetSeconds);
        Services services;
        services.clock = &clock;
        services.zones = zones;
        services.zoneNames = zoneNames;
        services.settingsFile = settingsDir.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<TMainForm>(services);
        form->setSmallDisplay(&smallDisplay);
        form->show();
    }
    TInternationalPage &page() { return *form->International; }
    QComboBox *list(int row) { return page().City[size_t(row)]; }
    QString clockText(int row) { return page().CityTime[size_t(row)]->text(); }
    void select(int row, const QString &text)
    {
        const int index = list(row)->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list(row)->setCurrentIndex(index);
    }
    QStringList items(int row)
    {
        QStringList texts;
        for (int i = 0; i < list(row)->count(); ++i)
            texts << list(row)->itemText(i);
        return texts;
    }

    MessageCollector messages;
    FakeTimeSource clock;
    QTemporaryDir settingsDir;
    TForm3 smallDisplay;
    std::unique_ptr<TMainForm> form;
};

// The system's zone database as it stands on `utc`, read on a clock of its own.
struct SystemZones {
    explicit SystemZones(const QDateTime &utc)
    {
        loading.setLocal(utc.date(), utc.time());
    }
    FakeTimeSource loading;
    TzDatabaseZoneSource source{loading, TzDatabaseZoneSource::SystemDirectory()};
};

// The PC in Berlin, by default on Thursday 5 March 2026 at 10:02:10 (09:02:10 UTC), clocks in
// New York, Tokyo, Berlin, Kathmandu, London and Eucla, shown in the 24-hour form.
struct PlannerWindow : SystemZones, Window {
    explicit PlannerWindow(const QDateTime &utc = QDateTime(QDate(2026, 3, 5), QTime(9, 2, 10), Qt::UTC),
                           int localOffset = 3600)
        : SystemZones(utc), Window(&source, utc.addSecs(localOffset).date(),
                                   utc.addSecs(localOffset).time(), localOffset)
    {
        page().Planner->SetLocalZone(QTimeZone("Europe/Berlin"));
        form->Display24Hour->setChecked(true);
        const char *names[] = {"America/New York", "Asia/Tokyo", "Europe/Berlin",
                               "Asia/Kathmandu", "Europe/London", "Australia/Eucla"};
        for (int row = 0; row < 6; ++row)
            select(row, QLatin1String(names[row]));
        form->Timer1Timer();
        // Keys go where the focus is, as they do for the user.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active");
    }
    TPlanBar &planner() { return *page().Planner; }
    QStringList clockTexts()
    {
        QStringList texts;
        for (int row = 0; row < 6; ++row)
            texts << clockText(row);
        return texts;
    }
    void tick(qint64 ms)
    {
        clock.advance(ms);
        form->Timer1Timer();
    }
};

bool fileErrorShown(const MessageCollector &messages)
{
    for (const UserMessage &m : messages.messages)
        if (m.text == QLatin1String("Could not open Meridane.ini file") &&
            m.caption == QLatin1String("File Error"))
            return true;
    return false;
}
} // namespace

void InternationalPageTest::listsShareOneSortedOrder()
{
    FixtureZoneSource zones(handMadeZones());
    Window w(&zones, QDate(1999, 1, 15), QTime(13, 0), 11 * 3600);
    QVERIFY(w.form->Timer1.isActive());
    QVERIFY(!fileErrorShown(w.messages));
    for (int row = 0; row < TInternationalPage::Cities; ++row)
        QCOMPARE(w.items(row), sortedTexts);

    // Each list keeps a selection of its own.
    w.list(0)->setCurrentIndex(3);
    w.list(1)->setCurrentIndex(5);
    QCOMPARE(w.list(0)->currentText(), sortedTexts[3]);
    QCOMPARE(w.list(1)->currentText(), sortedTexts[5]);
}

void InternationalPageTest::sixClocksAndTheSmallDisplay()
{
    FixtureZoneSource zones(handMadeZones());
    // The PC in Sydney on 15 January 1999 at 13:00:05, daylight time: UTC is 02:00:05.
    Window w(&zones, QDate(1999, 1, 15), QTime(13, 0, 5), 11 * 3600);
    const QStringList chosen = {"Canberra, Melbourne, Sydney", "Eastern Time (US & Canada)",
                                "India", "Hawaii", "Nuku'alofa", "Eniwetok, Kwajalein"};
    for (int row = 0; row < 6; ++row)
        w.select(row, chosen[row]);

    w.form->Timer1Timer();
    const QStringList twelveHour = {" 1:00:05pm", " 9:00:05pm", " 7:30:05am",
                                    " 4:00:05pm", " 3:00:05pm", " 2:00:05pm"};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(w.clockText(row), twelveHour[row]);
        QCOMPARE(w.smallDisplay.CT[size_t(row)]->text(), twelveHour[row]);
        QCOMPARE(w.smallDisplay.city[size_t(row)]->toolTip(), chosen[row]);
    }

    // Both check boxes take effect at the next tick, not before.
    w.form->Display24Hour->setChecked(true);
    w.page().DisplayDayLightSavings->setChecked(false);
    QCOMPARE(w.clockText(0), QStringLiteral(" 1:00:05pm"));
    w.clock.advance(1000);
    w.form->Timer1Timer();
    const QStringList twentyFourHour = {"12:00:06", "21:00:06", " 7:30:06",
                                        "16:00:06", "15:00:06", "14:00:06"};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(w.clockText(row), twentyFourHour[row]);
        QCOMPARE(w.smallDisplay.CT[size_t(row)]->text(), twentyFourHour[row]);
    }

    // Another zone chosen shows at the next tick, in the clock and in the small display.
    w.select(2, QStringLiteral("Newfoundland"));
    w.form->Timer1Timer();
    QCOMPARE(w.clockText(2), QStringLiteral("22:30:06"));
    QCOMPARE(w.smallDisplay.city[2]->toolTip(), QStringLiteral("Newfoundland"));
}

void InternationalPageTest::clockTextsFitTheirClocks()
{
    FixtureZoneSource zones(handMadeZones());
    Window w(&zones, QDate(1999, 1, 15), QTime(23, 59, 59), 0);
    // On a screen that does not scale, each clock where the layout puts it, in its bold
    // 20-pixel face; the widest texts fit that face whole.
    QCOMPARE(w.page().devicePixelRatioF(), 1.0);
    const int tops[] = {5, 36, 66, 96, 125, 157};
    for (int row = 0; row < 6; ++row) {
        QLabel *clock = w.page().CityTime[size_t(row)];
        QCOMPARE(clock->geometry(), QRect(379, tops[row], 123, 29));
        QCOMPARE(clock->font().pixelSize(), 20);
        QVERIFY(clock->font().bold());
        for (const char *text : {"12:59:59am", "12:59:59pm", "23:59:59"}) {
            clock->setText(QLatin1String(text));
            QVERIFY2(clock->sizeHint().width() <= clock->width(), text);
        }
    }
}

void InternationalPageTest::missingSelectionBecomesTheFirstZone_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("no selection") << -1;
    QTest::newRow("one past the end") << 8;
    QTest::newRow("far past the end") << 1000;
}

void InternationalPageTest::missingSelectionBecomesTheFirstZone()
{
    QFETCH(int, position);
    FixtureZoneSource zones(handMadeZones());
    Window w(&zones, QDate(1999, 1, 15), QTime(13, 0, 5), 11 * 3600);
    w.select(2, QStringLiteral("India"));
    ApplyCitySelection(w.list(2), position);
    QCOMPARE(w.list(2)->currentIndex(), -1);

    w.form->Timer1Timer();
    QCOMPARE(w.list(2)->currentIndex(), 0);
    QCOMPARE(w.list(2)->currentText(), QStringLiteral("Amsterdam, Berlin"));
    QCOMPARE(w.clockText(2), QStringLiteral(" 3:00:05am"));
    QCOMPARE(w.smallDisplay.city[2]->toolTip(), QStringLiteral("Amsterdam, Berlin"));
}

void InternationalPageTest::incompleteZonesAreListed()
{
    QTemporaryDir dir;
    ZoneDirectorySource::Write(dir.path(), {
        ZoneOf("Long", "(GMT+02:00) Long value", ZoneRules(-120)),
        {"No rules", "(GMT+03:00) No rules", {}},
        {"No display", {}, TziBytes(ZoneRules(-180))},
        {"Short", "(GMT+04:00) Short value", TziBytes(ZoneRules(-240)).left(43)},
    });
    // The longest value accepted: 60 bytes, its meaning in the first 44.
    QFile longValue(dir.filePath(QStringLiteral("Long/TZI")));
    QVERIFY(longValue.open(QIODevice::Append));
    QCOMPARE(longValue.write(QByteArray(16, '\x55')), 16);
    longValue.close();

    ZoneDirectorySource zones(dir.path());
    Window w(&zones, QDate(1999, 1, 15), QTime(2, 0, 5), 0);
    QVERIFY(!fileErrorShown(w.messages));
    QVERIFY(w.form->Timer1.isActive());
    QCOMPARE(w.items(0), (QStringList{"", "Long value", "No rules", "Short value"}));

    w.form->Display24Hour->setChecked(true);
    for (int row = 0; row < 4; ++row)
        w.list(row)->setCurrentIndex(row);
    w.form->Timer1Timer();
    // Without a whole rule record a zone keeps UTC, never a half-read record.
    QCOMPARE(w.clockText(0), QStringLiteral(" 5:00:05"));
    QCOMPARE(w.clockText(1), QStringLiteral(" 4:00:05"));
    QCOMPARE(w.clockText(2), QStringLiteral(" 2:00:05"));
    QCOMPARE(w.clockText(3), QStringLiteral(" 2:00:05"));
}

void InternationalPageTest::overlongTziStopsTheLoading()
{
    QTemporaryDir dir;
    ZoneDirectorySource::Write(dir.path(), {
        ZoneOf("A", "(GMT) Alpha", ZoneRules(0)),
        {"B", "(GMT) Bravo", TziBytes(ZoneRules(0)) + QByteArray(17, '\0')}, // 61 bytes
        ZoneOf("C", "(GMT) Charlie", ZoneRules(0)),
    });
    ZoneDirectorySource zones(dir.path());
    Window w(&zones, QDate(1999, 1, 15), QTime(2, 0, 5), 0);

    QVERIFY(fileErrorShown(w.messages));
    QVERIFY(!w.form->Timer1.isActive());
    // The zones read before the failure stay listed; the rest is not read.
    for (int row = 0; row < TInternationalPage::Cities; ++row)
        QCOMPARE(w.items(row), QStringList{"Alpha"});
}

void InternationalPageTest::emptyCatalogueShowsDashes_data()
{
    QTest::addColumn<bool>("withSource");
    QTest::newRow("database without zones") << true;
    QTest::newRow("no database") << false;
}

void InternationalPageTest::emptyCatalogueShowsDashes()
{
    QFETCH(bool, withSource);
    EmptyZoneSource empty;
    Window w(withSource ? &empty : nullptr, QDate(1999, 1, 15), QTime(2, 0, 5), 0);
    QVERIFY(w.form->Timer1.isActive());
    QVERIFY(!fileErrorShown(w.messages));

    for (int tick = 0; tick < 2; ++tick) {
        w.form->Timer1Timer();
        for (int row = 0; row < 6; ++row) {
            QCOMPARE(w.list(row)->count(), 0);
            QCOMPARE(w.clockText(row), QStringLiteral("--:--:--"));
            QCOMPARE(w.smallDisplay.CT[size_t(row)]->text(), QStringLiteral("--:--:--"));
            QCOMPARE(w.smallDisplay.city[size_t(row)]->toolTip(), QString());
        }
    }
}

void InternationalPageTest::clocksFollowTheNewYear()
{
    FixtureZoneSource zones(handMadeZones());
    // Loaded on New Year's Eve 1999, the PC on UTC.
    Window w(&zones, QDate(1999, 12, 31), QTime(23, 59, 59), 0);
    w.select(0, QStringLiteral("Eastern Time (US & Canada)"));
    w.form->Timer1Timer();
    QCOMPARE(w.clockText(0), QStringLiteral(" 6:59:59pm"));

    // Left running into 2000: on 2 April 2000 daylight saving has begun by the year 2000
    // rule; the 1999 dates would still say standard time.
    w.clock.setLocal(QDate(2000, 4, 2), QTime(12, 0, 0), 0);
    w.form->Timer1Timer();
    QCOMPARE(w.clockText(0), QStringLiteral(" 8:00:00am"));
    w.clock.setLocal(QDate(2000, 4, 1), QTime(12, 0, 0), 0);
    w.form->Timer1Timer();
    QCOMPARE(w.clockText(0), QStringLiteral(" 7:00:00am"));
}

void InternationalPageTest::systemDatabaseClocks_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::newRow("mid-January") << QDateTime(QDate(2025, 1, 15), QTime(9, 41, 27), Qt::UTC);
    QTest::newRow("mid-July") << QDateTime(QDate(2025, 7, 15), QTime(21, 41, 27), Qt::UTC);
}

// The six clocks on the system's database show what the database gives for the instant.
void InternationalPageTest::systemDatabaseClocks()
{
    QFETCH(QDateTime, utc);
    FakeTimeSource loading;
    loading.setLocal(utc.date(), utc.time());
    TzDatabaseZoneSource zones(loading, TzDatabaseZoneSource::SystemDirectory());
    Window w(&zones, utc.date(), utc.time(), 0);
    w.form->Display24Hour->setChecked(true);

    const char *ids[] = {"America/New_York", "Europe/London", "Australia/Sydney",
                         "Asia/Kolkata",     "Australia/Lord_Howe", "America/Sao_Paulo"};
    for (int row = 0; row < 6; ++row)
        w.select(row, QString::fromLatin1(ids[row]).replace(QLatin1Char('_'), QLatin1Char(' ')));
    w.form->Timer1Timer();
    for (int row = 0; row < 6; ++row) {
        const QTime local = utc.toTimeZone(QTimeZone(ids[row])).time();
        QCOMPARE(w.clockText(row), cformat("%2d:%2.2d:%2.2d", local.hour(), local.minute(), local.second()));
    }
}

void InternationalPageTest::zonesChangeAtTheirOwnInstant_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QString>("withDaylight");
    QTest::addColumn<QString>("standardOnly");

    // The PC is in Tokyo, whose midnight is hours away from every one of these changes.
    const auto at = [](int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(2025, month, day), QTime(hour, minute, second), Qt::UTC);
    };
    QTest::newRow("London, a second before") << "Europe/London" << at(3, 30, 0, 59, 59) << " 0:59:59" << " 0:59:59";
    QTest::newRow("London, at the change") << "Europe/London" << at(3, 30, 1, 0, 0) << " 2:00:00" << " 1:00:00";
    QTest::newRow("Sydney, a second before") << "Australia/Sydney" << at(4, 5, 15, 59, 59) << " 2:59:59" << " 1:59:59";
    QTest::newRow("Sydney, at the change") << "Australia/Sydney" << at(4, 5, 16, 0, 0) << " 2:00:00" << " 2:00:00";
    QTest::newRow("Lord Howe, a second before") << "Australia/Lord Howe" << at(10, 4, 15, 29, 59) << " 1:59:59" << " 1:59:59";
    QTest::newRow("Lord Howe, at the change") << "Australia/Lord Howe" << at(10, 4, 15, 30, 0) << " 2:30:00" << " 2:00:00";
    QTest::newRow("Cairo, a second before") << "Africa/Cairo" << at(4, 24, 21, 59, 59) << "23:59:59" << "23:59:59";
    QTest::newRow("Cairo, Friday's change") << "Africa/Cairo" << at(4, 24, 22, 0, 0) << " 1:00:00" << " 0:00:00";
}

// Each zone clock changes at its zone's own transition instant, whatever the PC's zone;
// without daylight saving displayed it keeps the standard offset across the change.
void InternationalPageTest::zonesChangeAtTheirOwnInstant()
{
    QFETCH(QString, zone);
    QFETCH(QDateTime, utc);
    QFETCH(QString, withDaylight);
    QFETCH(QString, standardOnly);

    FakeTimeSource loading;
    loading.setLocal(utc.date(), utc.time());
    TzDatabaseZoneSource zones(loading, TzDatabaseZoneSource::SystemDirectory());
    const QDateTime tokyo = utc.addSecs(9 * 3600);
    Window w(&zones, tokyo.date(), tokyo.time(), 9 * 3600);
    w.form->Display24Hour->setChecked(true);
    w.select(0, zone);
    w.form->Timer1Timer();
    QCOMPARE(w.clockText(0), withDaylight);
    QCOMPARE(w.smallDisplay.CT[0]->text(), withDaylight);
    w.page().DisplayDayLightSavings->setChecked(false);
    w.form->Timer1Timer();
    QCOMPARE(w.clockText(0), standardOnly);
}

// One zone in two clocks under two labels: each clock is named by its own label beside its
// list and in the small display; an empty label gives the zone's name back.
void InternationalPageTest::labelsNameTheClocks()
{
    FixtureZoneSource zones(handMadeZones());
    Window w(&zones, QDate(1999, 1, 15), QTime(13, 0, 5), 11 * 3600);
    w.select(0, QStringLiteral("India"));
    w.select(1, QStringLiteral("India"));
    const int fullWidth = w.list(0)->width();
    w.page().SetClockLabel(0, QStringLiteral("Office"));
    w.page().SetClockLabel(1, QStringLiteral(" Mum\n"));
    w.form->Timer1Timer();

    QCOMPARE(w.page().ClockName(0), QStringLiteral("Office"));
    QCOMPARE(w.page().ClockName(1), QStringLiteral("Mum"));
    QCOMPARE(w.page().ClockName(2), w.list(2)->currentText());
    QCOMPARE(w.clockText(0), w.clockText(1));
    QCOMPARE(w.smallDisplay.city[0]->toolTip(), QStringLiteral("Office"));
    QCOMPARE(w.smallDisplay.city[1]->toolTip(), QStringLiteral("Mum"));
    QCOMPARE(w.list(0)->currentText(), QStringLiteral("India")); // the list still names the zone
    for (int row : {0, 1}) {
        QLabel *label = w.page().CityLabel[size_t(row)];
        QVERIFY(!label->isHidden());
        // Beside the list, not over it, and the list still within its old bounds.
        QVERIFY(label->geometry().right() < w.list(row)->geometry().left());
        QCOMPARE(w.list(row)->geometry().right(), w.list(2)->geometry().right());
    }
    QCOMPARE(w.page().CityLabel[0]->text(), QStringLiteral("Office"));

    // A label too long for its room is cut with an ellipsis on the page, whole elsewhere.
    const QString longLabel = QStringLiteral("The office of my sister in the old town");
    w.page().SetClockLabel(0, longLabel);
    w.form->Timer1Timer();
    QVERIFY(w.page().CityLabel[0]->text().endsWith(QChar(0x2026)));
    QCOMPARE(w.page().CityLabel[0]->toolTip(), longLabel);
    QCOMPARE(w.page().ClockName(0), longLabel);

    for (const QString &none : {QString(), QStringLiteral("   ")}) {
        w.page().SetClockLabel(0, none);
        w.form->Timer1Timer();
        QCOMPARE(w.page().ClockName(0), QStringLiteral("India"));
        QCOMPARE(w.smallDisplay.city[0]->toolTip(), QStringLiteral("India"));
        QVERIFY(w.page().CityLabel[0]->isHidden());
        QCOMPARE(w.list(0)->width(), fullWidth);
    }
}

// "Name This Clock…" is on the pop-up menus of the zone clocks and of their lists, not on
// the other displays that share the colour menu; OK names the clock, Cancel changes nothing.
void InternationalPageTest::clockIsNamedFromItsMenu()
{
    FixtureZoneSource zones(handMadeZones());
    Window w(&zones, QDate(1999, 1, 15), QTime(13, 0, 5), 11 * 3600);
    TMainForm &form = *w.form;
    QCOMPARE(form.NameClock1->text(), QStringLiteral("Name This Clock\u2026"));
    QVERIFY(form.PopupMenu1->actions().contains(form.NameClock1));
    QVERIFY(form.PopupMenu2->actions().contains(form.NameClock2));

    form.PopupMenu1->setTarget(form.TimeDisp);
    emit form.PopupMenu1->aboutToShow();
    QVERIFY(!form.NameClock1->isVisible());

    const auto name = [&](ControlPopupMenu *menu, QAction *item, QWidget *target,
                          const QString &typed, bool accept) {
        menu->setTarget(target);
        emit menu->aboutToShow();
        QVERIFY(item->isVisible());
        item->trigger();
        QInputDialog *dialog = w.page().NameDialog;
        QVERIFY(dialog && dialog->isVisible());
        dialog->setTextValue(typed);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    };
    name(form.PopupMenu1, form.NameClock1, w.page().CityTime[3], QStringLiteral("Office"), true);
    QCOMPARE(w.page().ClockName(3), QStringLiteral("Office"));
    name(form.PopupMenu2, form.NameClock2, w.list(3), QStringLiteral("Elsewhere"), false);
    QCOMPARE(w.page().ClockName(3), QStringLiteral("Office"));
    // The dialog opens on the current label, and keeps no more than a label may hold.
    name(form.PopupMenu2, form.NameClock2, w.list(3), QString(100, u'x'), true);
    QCOMPARE(w.page().ClockName(3), QString(64, u'x'));
    form.PopupMenu2->setTarget(w.list(3));
    form.NameClock2->trigger();
    QCOMPARE(w.page().NameDialog->textValue(), QString(64, u'x'));
    w.page().NameDialog->setTextValue(QString());
    w.page().NameDialog->accept();
    QCOMPARE(w.page().ClockName(3), w.list(3)->currentText());
}

namespace {
// Other names of the zones, as the system's data would give them; counts how often it is read.
struct FixtureZoneNames final : ZoneNameSource {
    QList<ZoneAlias> aliases(const QStringList &zoneIds) const override
    {
        ++reads;
        asked = zoneIds;
        return {
            {ZoneAlias::Kind::City, "Mumbai", "Maharashtra, India", "Asia/Kolkata", 12691836},
            {ZoneAlias::Kind::City, "Milwaukee", "Wisconsin, United States", "America/Chicago",
             600155},
        };
    }
    mutable int reads = 0;
    mutable QStringList asked;
};

TZoneList *zoneList(Window &w, int row)
{
    return qobject_cast<TZoneList *>(w.list(row));
}

QStringList shownResults(const TZoneSearchPopup *popup)
{
    QStringList texts;
    const QAbstractItemModel *model = popup->Results->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        texts << index.data().toString() + QStringLiteral(" | ") +
                     index.data(TZoneSearchPopup::OffsetsRole).toString();
    }
    return texts;
}

QString settingsText(Window &w)
{
    w.form->SaveSettings1Click();
    QFile file(w.settingsDir.filePath(QStringLiteral("Meridane.ini")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// Typing a city that is no zone's name into a closed list finds its zone; Enter picks it,
// and the list, its clock and the stored settings are as if it had been chosen by hand.
void InternationalPageTest::searchPicksAZoneByItsCity()
{
    const QDateTime utc(QDate(2025, 1, 15), QTime(9, 41, 27), Qt::UTC);
    SystemZones zones(utc);
    FixtureZoneNames names;
    Window w(&zones.source, utc.date(), utc.time(), 0, &names);
    w.form->Display24Hour->setChecked(true);
    w.select(2, QStringLiteral("Europe/London"));
    QCOMPARE(names.reads, 0); // nothing is read before the first search

    TZoneList *list = zoneList(w, 2);
    QVERIFY(list);
    const QSignalSpy activated(list, &QComboBox::activated);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_M);
    TZoneSearchPopup *popup = list->searchPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->SearchField->text(), QStringLiteral("m"));
    QCOMPARE(names.reads, 1);
    QVERIFY(names.asked.contains(QStringLiteral("Asia/Kolkata")));

    QTest::keyClicks(popup->SearchField, QStringLiteral("UMBAI"));
    QCOMPARE(shownResults(popup),
             QStringList{"Asia/Kolkata \u2014 Mumbai, Maharashtra, India | UTC+5:30, local +5:30"});
    QCOMPARE(list->currentText(), QStringLiteral("Europe/London")); // not before it is picked
    QCOMPARE(activated.count(), 0);

    QTest::keyClick(popup->SearchField, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("Asia/Kolkata"));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(names.reads, 1); // read once for the run
    w.form->Timer1Timer();
    QCOMPARE(w.clockText(2), QStringLiteral("15:11:27"));
    QCOMPARE(w.smallDisplay.city[2]->toolTip(), QStringLiteral("Asia/Kolkata"));

    Window byHand(&zones.source, utc.date(), utc.time(), 0);
    byHand.form->Display24Hour->setChecked(true);
    byHand.select(2, QStringLiteral("Asia/Kolkata"));
    const QString searched = settingsText(w);
    QVERIFY(searched.contains(
        QStringLiteral("City3=%1").arg(list->findText(QStringLiteral("Asia/Kolkata")))));
    QCOMPARE(searched, settingsText(byHand));
}

void InternationalPageTest::searchCancelsAndClicks()
{
    const QDateTime utc(QDate(2025, 7, 15), QTime(21, 41, 27), Qt::UTC);
    SystemZones zones(utc);
    FixtureZoneNames names;
    Window w(&zones.source, utc.date(), utc.time(), 0, &names);
    w.select(0, QStringLiteral("America/Sao Paulo"));
    TZoneList *list = zoneList(w, 0);
    const QSignalSpy activated(list, &QComboBox::activated);

    // Opened as a drop-down: every zone, the list's own current, and no names read yet.
    list->showPopup();
    TZoneSearchPopup *popup = list->searchPopup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->Results->model()->rowCount(), list->count());
    QCOMPARE(popup->Results->currentIndex().row(), list->currentIndex());
    QCOMPARE(names.reads, 0);

    // Escape leaves the selection as it was, whatever was found.
    QTest::keyClicks(popup->SearchField, QStringLiteral("tokyo"));
    QCOMPARE(popup->Results->model()->rowCount(), 1);
    QTest::keyClick(popup->SearchField, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("America/Sao Paulo"));
    QCOMPARE(activated.count(), 0);

    // Down moves through the results; Enter on a query that finds nothing picks nothing.
    list->showPopup();
    QCOMPARE(popup->SearchField->text(), QString());
    QTest::keyClicks(popup->SearchField, QStringLiteral("new"));
    const QModelIndex second = popup->Results->model()->index(1, 0);
    QTest::keyClick(popup->SearchField, Qt::Key_Down);
    QCOMPARE(popup->Results->currentIndex(), second);
    const QString secondZone = second.data().toString().section(QStringLiteral(" \u2014"), 0, 0);
    popup->SearchField->setText(QStringLiteral("no such place"));
    QCOMPARE(popup->Results->model()->rowCount(), 0);
    QTest::keyClick(popup->SearchField, Qt::Key_Return);
    QVERIFY(popup->isVisible());
    QCOMPARE(activated.count(), 0);

    // A click picks the zone clicked.
    popup->SearchField->setText(QStringLiteral("new"));
    QTest::keyClick(popup->SearchField, Qt::Key_Down);
    const QRect rect = popup->Results->visualRect(popup->Results->currentIndex());
    QTest::mouseClick(popup->Results->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(!popup->isVisible());
    QCOMPARE(list->currentText(), secondZone);
    QCOMPARE(activated.count(), 1);
}

// Without the other names (their data missing) the zones' own names are still found.
void InternationalPageTest::searchWithoutOtherNames()
{
    const QDateTime utc(QDate(2025, 1, 15), QTime(9, 41, 27), Qt::UTC);
    SystemZones zones(utc);
    Window w(&zones.source, utc.date(), utc.time(), 0);
    TZoneList *list = zoneList(w, 1);
    list->OpenSearch(QStringLiteral("mumbai"));
    QCOMPARE(shownResults(list->searchPopup()), QStringList());
    list->searchPopup()->SearchField->setText(QStringLiteral("sao paulo"));
    QCOMPARE(shownResults(list->searchPopup()),
             QStringList{"America/Sao Paulo | UTC-3, local -3"});
}

// The offsets are read when the results are shown, so a daylight-saving change shows.
void InternationalPageTest::searchOffsetsFollowTheClock()
{
    // New York's clocks go forward at 07:00 UTC on 9 March 2025; the PC is in London.
    const QDateTime utc(QDate(2025, 3, 9), QTime(6, 59), Qt::UTC);
    SystemZones zones(utc);
    Window w(&zones.source, utc.date(), utc.time(), 0);
    TZoneList *list = zoneList(w, 3);
    list->OpenSearch(QStringLiteral("new york"));
    QCOMPARE(shownResults(list->searchPopup()), QStringList{"America/New York | UTC-5, local -5"});
    QTest::keyClick(list->searchPopup()->SearchField, Qt::Key_Escape);

    w.clock.advance(60 * 1000);
    list->OpenSearch(QStringLiteral("new york"));
    QCOMPARE(shownResults(list->searchPopup()), QStringList{"America/New York | UTC-4, local -4"});
}

void InternationalPageTest::plannerShowsAFixedInstant()
{
    PlannerWindow w;
    const QStringList present = w.clockTexts();
    const QString mainClock = w.form->TimeDisp->text();

    // Five hours on, from the keyboard: 09:02:10 UTC becomes 14:00, the nearest quarter.
    w.planner().PlanTime->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w.planner().PlanTime, Qt::Key_PageUp);
    QCOMPARE(w.planner().PlanTime->value(), 300);
    QCOMPARE(w.planner().planned().value_or(QDateTime()), QDateTime(QDate(2026, 3, 5), QTime(14, 0), Qt::UTC));
    const QStringList planned = {"Thu 09:00", "Thu 23:00", "Thu 15:00",
                                 "Thu 19:45", "Thu 14:00", "Thu 22:45"};
    QCOMPARE(w.clockTexts(), planned);
    QCOMPARE(w.planner().PlanCaption->text(),
             QStringLiteral("Planned: Thu 5 Mar 15:00 local, in 4 h 58 min"));
    QVERIFY(w.page().CityTime[0]->font().italic());

    // A minute later the plan is the same instant; only the distance to it shrinks. The
    // rest of the window, the small display included, keeps the present.
    w.tick(60000);
    QCOMPARE(w.clockTexts(), planned);
    QCOMPARE(w.planner().PlanCaption->text(),
             QStringLiteral("Planned: Thu 5 Mar 15:00 local, in 4 h 57 min"));
    QCOMPARE(w.smallDisplay.CT[0]->text(), QStringLiteral(" 4:03:10"));
    QVERIFY(w.form->TimeDisp->text() != mainClock);
    QVERIFY(w.form->TimeDisp->text().startsWith(QStringLiteral("10:03:10")));

    // An arrow is one step; across midnight the day mark shows, against Berlin's date.
    QTest::keyClick(w.planner().PlanTime, Qt::Key_Right);
    QCOMPARE(w.planner().PlanTime->value(), 315);
    QCOMPARE(w.planner().planned().value_or(QDateTime()), QDateTime(QDate(2026, 3, 5), QTime(14, 15), Qt::UTC));
    QCOMPARE(w.clockText(1), QStringLiteral("Thu 23:15"));
    QTest::keyClick(w.planner().PlanTime, Qt::Key_PageUp);
    QCOMPARE(w.clockText(1), QStringLiteral("Fri 00:15 +1"));
    QCOMPARE(w.clockText(2), QStringLiteral("Thu 16:15"));
    QVERIFY(w.page().CityTime[1]->accessibleDescription().contains(QStringLiteral("next day")));
    QVERIFY(present != w.clockTexts());
}

void InternationalPageTest::plannerReachesNextWeekAcrossAChange()
{
    // New York changes to daylight time on 8 March, Berlin not before the 29th: a week on,
    // the gap between them is four hours, not five.
    PlannerWindow w;
    w.planner().PlanDays->setValue(7);
    QCOMPARE(w.planner().planned().value_or(QDateTime()), QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC));
    QCOMPARE(w.clockText(0), QStringLiteral("Thu 05:00"));
    QCOMPARE(w.clockText(2), QStringLiteral("Thu 10:00"));
    QCOMPARE(w.planner().PlanCaption->text(),
             QStringLiteral("Planned: Thu 12 Mar 10:00 local, in 6 days 23 h 58 min"));

    // With daylight saving not displayed, New York keeps its standard offset.
    w.page().DisplayDayLightSavings->setChecked(false);
    QCOMPARE(w.clockText(0), QStringLiteral("Thu 04:00"));
    // A day back from there is six days on.
    QTest::keyClick(w.planner().PlanDays, Qt::Key_Down);
    QCOMPARE(w.planner().planned().value_or(QDateTime()), QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC));
}

void InternationalPageTest::plannerReturnsToThePresent_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Now") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("the slider at 0") << 2;
}

void InternationalPageTest::plannerReturnsToThePresent()
{
    QFETCH(int, how);
    PlannerWindow w;
    const QStringList present = w.clockTexts();
    const QFont presentFont = w.page().CityTime[0]->font();
    w.planner().PlanTime->setFocus();
    QTest::keyClick(w.planner().PlanTime, Qt::Key_PageUp);
    QVERIFY(w.planner().planned());

    // At once, without waiting for the next tick.
    if (how == 0)
        QTest::mouseClick(w.planner().PlanNow, Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(w.planner().PlanTime, Qt::Key_Escape);
    else
        QTest::keyClick(w.planner().PlanTime, Qt::Key_PageDown);
    QVERIFY(!w.planner().planned());
    QCOMPARE(w.clockTexts(), present);
    QCOMPARE(w.page().CityTime[0]->font(), presentFont);
    QCOMPARE(w.planner().PlanCaption->text(), QString());
    QCOMPARE(w.planner().PlanTime->value(), 0);
    w.tick(1000);
    QVERIFY(w.clockTexts() != present); // the clocks run on
}

void InternationalPageTest::typedTimePlansThatMomentInItsZone()
{
    PlannerWindow w;
    QLabel *tokyo = w.page().CityTime[1];
    auto *entry = w.page().findChild<QTimeEdit *>(QStringLiteral("PlanTimeEntry"));
    QVERIFY(entry);

    // Enter on the clock opens the entry over it; Esc there closes it and plans nothing.
    tokyo->setFocus();
    QTest::keyClick(tokyo, Qt::Key_Return);
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->time(), QTime(18, 2));
    QTest::keyClick(entry, Qt::Key_Escape);
    QVERIFY(!entry->isVisible());
    QVERIFY(!w.planner().planned());

    // 09:00 in Tokyo, where it is 18:02 now: tomorrow morning there, 01:00 in Berlin.
    QTest::mouseDClick(tokyo, Qt::LeftButton);
    QVERIFY(entry->isVisible());
    QVERIFY(entry->hasFocus());
    QTest::keyClicks(entry, QStringLiteral("0900"));
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(!entry->isVisible());
    QCOMPARE(w.planner().planned().value_or(QDateTime()), QDateTime(QDate(2026, 3, 6), QTime(0, 0), Qt::UTC));
    QCOMPARE(w.clockText(1), QStringLiteral("Fri 09:00"));
    QCOMPARE(w.clockText(2), QStringLiteral("Fri 01:00"));
    QCOMPARE(w.clockText(0), QStringLiteral("Thu 19:00 -1"));
    QCOMPARE(w.planner().PlanTime->value(), 900); // 14 h 57 min 50 s, to the nearest step
    QCOMPARE(w.planner().PlanDays->value(), 0);
    QVERIFY(tokyo->hasFocus());
}

void InternationalPageTest::copyGivesEveryClockAtTheShownMoment()
{
    PlannerWindow w;
    // Tokyo twice, once under a label of its own.
    w.select(4, QStringLiteral("Asia/Tokyo"));
    w.page().SetClockLabel(4, QStringLiteral("Office"));
    w.planner().PlanTime->setValue(300);
    QTest::mouseClick(w.planner().PlanCopy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("America/New York: Thu 5 Mar 2026 09:00 UTC-5\n"
                            "Asia/Tokyo: Thu 5 Mar 2026 23:00 UTC+9\n"
                            "Europe/Berlin: Thu 5 Mar 2026 15:00 UTC+1\n"
                            "Asia/Kathmandu: Thu 5 Mar 2026 19:45 UTC+5:45\n"
                            "Office: Thu 5 Mar 2026 23:00 UTC+9\n"
                            "Australia/Eucla: Thu 5 Mar 2026 22:45 UTC+8:45\n"));

    // Without a plan, the present, to the minute.
    QTest::mouseClick(w.planner().PlanNow, Qt::LeftButton);
    QTest::mouseClick(w.planner().PlanCopy, Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("America/New York: Thu 5 Mar 2026 04:02 UTC-5\n")));
}

void InternationalPageTest::workingHoursMarks()
{
    PlannerWindow w;
    const auto working = [&w] {
        QList<bool> marks;
        for (TWorkHoursMark *mark : w.page().WorkMark)
            marks << mark->working();
        return marks;
    };
    const auto colours = [&w] {
        QList<QColor> list;
        for (QLabel *clock : w.page().CityTime)
            list << clock->palette().color(QPalette::WindowText)
                 << clock->palette().color(QPalette::Window);
        return list;
    };
    const QList<QColor> stored = colours();

    // 09:02 UTC on a Thursday: Berlin, Kathmandu and London work; New York sleeps, Tokyo and
    // Eucla have gone home.
    QCOMPARE(working(), (QList<bool>{false, false, true, true, true, false}));
    QVERIFY(w.page().CityTime[0]->accessibleDescription().endsWith(QStringLiteral("outside working hours")));
    QVERIFY(w.page().CityTime[2]->accessibleDescription().endsWith(QStringLiteral("within working hours")));
    QCOMPARE(w.page().WorkMark[0]->accessibleName(), QStringLiteral("outside working hours"));

    // New York opens at 09:00 there, 14:00 UTC: the mark turns with the tick of that second.
    w.tick(qint64(4 * 3600 + 57 * 60 + 49) * 1000);
    QVERIFY(!working()[0]); // 13:59:59 UTC
    w.tick(1000);
    QVERIFY(working()[0]);
    // The PC's clock set back two hours: 07:00 there, the mark follows at once.
    w.tick(-2 * 3600 * 1000);
    QVERIFY(!working()[0]);
    w.tick(2 * 3600 * 1000);
    QVERIFY(working()[0]);

    // Planned at Saturday noon in Berlin, nobody works; the colours stay as stored.
    w.planner().PlanDays->setValue(2);
    QCOMPARE(working(), (QList<bool>{false, false, false, false, false, false}));
    QVERIFY(w.page().CityTime[2]->accessibleDescription().contains(QStringLiteral("Sat 7 Mar")));
    QCOMPARE(colours(), stored);

    // Working hours of the settings: 07:00 to midnight, and a save writes them back.
    Settings settings;
    settings.WorkStart = 7;
    settings.WorkEnd = 24;
    w.page().LoadSettings(settings);
    QTest::mouseClick(w.planner().PlanNow, Qt::LeftButton);
    QCOMPARE(working(), (QList<bool>{true, true, true, true, true, true}));
    Settings saved;
    w.page().SaveSettings(saved);
    QCOMPARE(saved.WorkStart, 7);
    QCOMPARE(saved.WorkEnd, 24);
}

void InternationalPageTest::plannerThroughTheAccessibilityInterface()
{
    PlannerWindow w;
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(w.planner().PlanTime);
    QVERIFY(slider && slider->valueInterface());
    QCOMPARE(slider->text(QAccessible::Name), QStringLiteral("Plan time"));
    QCOMPARE(slider->valueInterface()->minimumValue().toInt(), -1440);
    QCOMPARE(slider->valueInterface()->maximumValue().toInt(), 1440);
    slider->valueInterface()->setCurrentValue(-120);
    QCOMPARE(w.planner().planned().value_or(QDateTime()), QDateTime(QDate(2026, 3, 5), QTime(7, 0), Qt::UTC));
    QCOMPARE(w.clockText(2), QStringLiteral("Thu 08:00"));
    QCOMPARE(w.planner().PlanCaption->text(),
             QStringLiteral("Planned: Thu 5 Mar 08:00 local, 2 h 2 min ago"));
}

void InternationalPageTest::plannerControlsAreLabelled()
{
    PlannerWindow w;
    TPlanBar &bar = w.planner();
    QCOMPARE(bar.PlanTimeLabel->buddy(), bar.PlanTime);
    QCOMPARE(bar.PlanDaysLabel->buddy(), bar.PlanDays);
    QCOMPARE(bar.PlanTimeLabel->text(), QStringLiteral("Plan &time:"));
    QCOMPARE(bar.PlanDaysLabel->text(), QStringLiteral("Plan &days:"));
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("now"));
    // A reader says what labels each control, as it does the visible text.
    for (const auto &[control, label] : {std::pair<QWidget *, QLabel *>{bar.PlanTime, bar.PlanTimeLabel},
                                         std::pair<QWidget *, QLabel *>{bar.PlanDays, bar.PlanDaysLabel}}) {
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(control);
        QVERIFY(reading);
        QStringList labelledBy;
        for (const auto &relation : reading->relations(QAccessible::Label))
            labelledBy << relation.first->text(QAccessible::Name);
        QCOMPARE(labelledBy, QStringList{label->text().remove(QLatin1Char('&'))});
    }
    for (QWidget *shown : QList<QWidget *>{bar.PlanTimeLabel, bar.PlanDaysLabel, bar.PlanWords, bar.PlanHours})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));

    // Every control whole on the page, none over another, the check box's row kept.
    QWidget &page = w.page();
    QList<QWidget *> placed = {w.page().DisplayDayLightSavings, bar.PlanCaption};
    for (QWidget *child : bar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        placed << child;
    QCOMPARE(w.page().DisplayDayLightSavings->geometry(), QRect(9, 187, 195, 17));
    const auto onPage = [&page](QWidget *widget) {
        return QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size());
    };
    for (QWidget *widget : placed) {
        QVERIFY2(page.rect().contains(onPage(widget)), qPrintable(widget->objectName()));
        for (QWidget *other : placed)
            if (other != widget && other != bar.PlanHours && widget != bar.PlanHours)
                QVERIFY2(!onPage(widget).intersects(onPage(other)),
                         qPrintable(widget->objectName() + QLatin1Char('/') + other->objectName()));
    }
    QVERIFY(onPage(bar.PlanHours).top() >= onPage(bar.PlanTime).bottom());
    QVERIFY(onPage(bar.PlanCaption).top() > onPage(bar.PlanHours).bottom());
    // The check box stays in front of the bar's empty start: a click there still reaches it.
    QCOMPARE(page.childAt(w.page().DisplayDayLightSavings->geometry().center()),
             static_cast<QWidget *>(w.page().DisplayDayLightSavings));

    // The mnemonics reach the controls.
    w.page().CityTime[0]->setFocus();
    QTest::keyClick(w.form.get(), Qt::Key_T, Qt::AltModifier);
    QVERIFY(bar.PlanTime->hasFocus());
    QTest::keyClick(w.form.get(), Qt::Key_D, Qt::AltModifier);
    QVERIFY(bar.PlanDays->hasFocus());

    // The slider's words say what the caption says: 09:02:10 UTC two hours and a quarter on
    // is 11:15, 2 h 12 min 50 s away.
    bar.PlanTime->setFocus();
    QTest::keyClick(bar.PlanTime, Qt::Key_PageUp);
    QTest::keyClick(bar.PlanTime, Qt::Key_PageUp);
    QTest::keyClick(bar.PlanTime, Qt::Key_Right);
    QCOMPARE(bar.PlanTime->value(), 135);
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("+2 h 13 min"));
    QVERIFY(bar.PlanCaption->text().endsWith(QStringLiteral(", in 2 h 13 min")));
    QTest::keyClick(bar.PlanTime, Qt::Key_Escape);
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("now"));
}

void InternationalPageTest::passedPlanSaysTheSameEverywhere()
{
    // Planned a quarter hour on from 10:00 in Berlin: 10:15.
    PlannerWindow w(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
    TPlanBar &bar = w.planner();
    bar.PlanTime->setFocus();
    QTest::keyClick(bar.PlanTime, Qt::Key_Right);
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("+15 min"));
    QCOMPARE(bar.PlanCaption->text(), QStringLiteral("Planned: Thu 5 Mar 10:15 local, in 15 min"));

    // The plan stays at 10:15 while the present moves on; the slider moves back towards it.
    w.tick(10 * 60000);
    QCOMPARE(bar.PlanTime->value(), 0);
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("+5 min"));
    w.tick(5 * 60000);
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("now"));
    QVERIFY(bar.planned());
    QCOMPARE(w.clockText(2), QStringLiteral("Thu 10:15"));
    // Past it, every text says so.
    w.tick(10 * 60000);
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("-10 min"));
    QCOMPARE(bar.PlanCaption->text(), QStringLiteral("Planned: Thu 5 Mar 10:15 local, 10 min ago"));
    QCOMPARE(bar.PlanTime->value(), -15);
    QCOMPARE(w.clockText(2), QStringLiteral("Thu 10:15"));
    // A step back from there is a step back from the plan.
    QTest::keyClick(bar.PlanTime, Qt::Key_Left);
    QCOMPARE(bar.planned().value_or(QDateTime()), QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
}

void InternationalPageTest::dayStepKeepsTheLocalTimeOfDay()
{
    // Thursday 25 March 2027, 10:00 in Berlin; summer time starts on Sunday.
    PlannerWindow w(QDateTime(QDate(2027, 3, 25), QTime(9, 0), Qt::UTC));
    TPlanBar &bar = w.planner();
    bar.PlanDays->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(bar.PlanDays, Qt::Key_Up);
    QCOMPARE(bar.planned().value_or(QDateTime()), QDateTime(QDate(2027, 3, 28), QTime(8, 0), Qt::UTC));
    QCOMPARE(w.clockText(2), QStringLiteral("Sun 10:00"));
    QCOMPARE(w.clockText(0), QStringLiteral("Sun 04:00")); // New York changed a fortnight ago
    QCOMPARE(bar.PlanCaption->text(), QStringLiteral("Planned: Sun 28 Mar 10:00 local, in 2 days 23 h"));
    QCOMPARE(bar.PlanWords->text(), QStringLiteral("+2 days 23 h"));
    QCOMPARE(bar.PlanDays->value(), 3);
    QCOMPARE(bar.PlanTime->value(), 0);
    // A second on, the controls stay as chosen.
    w.tick(1000);
    QCOMPARE(bar.PlanDays->value(), 3);
    QCOMPARE(bar.PlanTime->value(), 0);
}

void InternationalPageTest::typedTimeTheClocksSkip_data()
{
    QTest::addColumn<QDateTime>("present");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("caption");

    // Saturday 28 March 2026, 23:00 in Berlin.
    QTest::newRow("02:30 in Berlin") << QDateTime(QDate(2026, 3, 28), QTime(22, 0), Qt::UTC) << 2 << "Sun 03:00"
        << "Planned: Sun 29 Mar 03:00 local, in 3 h\n"
           "No 02:30 in that zone on Sun 29 Mar: the clocks jump from 02:00 to 03:00";
    // Saturday 7 March 2026, 21:00 in Berlin, 15:00 in New York.
    QTest::newRow("02:30 in New York") << QDateTime(QDate(2026, 3, 7), QTime(20, 0), Qt::UTC) << 0 << "Sun 03:00"
        << "Planned: Sun 8 Mar 08:00 local, in 11 h\n"
           "No 02:30 in that zone on Sun 8 Mar: the clocks jump from 02:00 to 03:00";
}

void InternationalPageTest::typedTimeTheClocksSkip()
{
    QFETCH(QDateTime, present);
    QFETCH(int, row);
    QFETCH(QString, clock);
    QFETCH(QString, caption);
    PlannerWindow w(present);
    QLabel *zoneClock = w.page().CityTime[size_t(row)];
    auto *entry = w.page().findChild<QTimeEdit *>(QStringLiteral("PlanTimeEntry"));
    zoneClock->setFocus();
    QTest::keyClick(zoneClock, Qt::Key_Return);
    QTest::keyClicks(entry, QStringLiteral("0230"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(w.clockText(row), clock);
    QCOMPARE(w.planner().PlanCaption->text(), caption);
    QVERIFY(w.planner().PlanCaption->height() >= 2 * w.planner().PlanCaption->fontMetrics().height());
    // The note holds while the plan does, in the time form chosen, and goes with it.
    w.form->Display24Hour->setChecked(false);
    w.tick(1000);
    QVERIFY(w.planner().PlanCaption->text().contains(QStringLiteral("No 2:30am in that zone")));
    QTest::keyClick(w.planner().PlanTime, Qt::Key_Right);
    QVERIFY(!w.planner().PlanCaption->text().contains(QLatin1Char('\n')));
}

QTEST_MAIN(InternationalPageTest)
#include "tst_internationalpage.moc"
