#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "platform/ZoneDatabase.h"
#include "shell/MainForm.h"
#include "timezones/InternationalPage.h"
#include "timezones/PlanBar.h"
#include "timezones/ZoneSearchPopup.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <memory>

// The zone clocks and lists as someone without a mouse or without sight uses them: the time
// entry a clock opens keeps Tab to itself and gives the focus back to its clock, Tab in a
// list's search takes the zone found and moves on, and a reader hears which clock it is on.

namespace {
// The main window on a fake clock, on Thursday 5 March 2026 at 10:02:10 in Berlin (09:02:10
// UTC), with the system's zones: New York, Tokyo and Berlin in the first three clocks, in the
// 24-hour form, the window active so that keys go where the focus is.
struct ClockWindow {
    ClockWindow()
    {
        const QDateTime utc(QDate(2026, 3, 5), QTime(9, 2, 10), Qt::UTC);
        loading.setLocal(utc.date(), utc.time());
        clock.setLocal(utc.date(), QTime(10, 2, 10), 3600);
        Services services;
        services.clock = &clock;
        services.zones = &zones;
        services.settingsFile = settingsDir.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<TMainForm>(services);
        form->show();
        form->Timer1.stop(); // ticks come from the test, at the fake clock's instants
        page().Planner->SetLocalZone(QTimeZone("Europe/Berlin"));
        form->Display24Hour->setChecked(true);
        const char *names[] = {"America/New York", "Asia/Tokyo", "Europe/Berlin"};
        for (int row = 0; row < 3; ++row) {
            const int index = page().City[size_t(row)]->findText(QLatin1String(names[row]));
            QVERIFY2(index >= 0, names[row]);
            page().City[size_t(row)]->setCurrentIndex(index);
        }
        form->Timer1Timer();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    TInternationalPage &page() { return *form->International; }
    void tick(qint64 ms)
    {
        clock.advance(ms);
        form->Timer1Timer();
    }

    FakeTimeSource loading;
    TzDatabaseZoneSource zones{loading, TzDatabaseZoneSource::SystemDirectory()};
    MessageCollector messages;
    FakeTimeSource clock;
    QTemporaryDir settingsDir;
    std::unique_ptr<TMainForm> form;
};

// Presses the keys of `script`, words apart: a digit is typed, the others are named.
void press(QWidget *target, const QString &script)
{
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        if (word == QLatin1String("Tab"))
            QTest::keyClick(focus, Qt::Key_Tab);
        else if (word == QLatin1String("Backtab"))
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (word == QLatin1String("Return"))
            QTest::keyClick(focus, Qt::Key_Return);
        else if (word == QLatin1String("Enter"))
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        else if (word == QLatin1String("Esc"))
            QTest::keyClick(focus, Qt::Key_Escape);
        else
            QTest::keyClicks(focus, word);
    }
}

QString accessibleName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}
} // namespace

class ClockKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void timeEntryKeys_data();
    void timeEntryKeys();
    void timeEntryLeftByTheMouse();
    void tabInTheSearchTakesTheZone_data();
    void tabInTheSearchTakesTheZone();
    void clocksAreNamedByWhichClockTheyAre();
};

void ClockKeysTest::timeEntryKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("stillOpen"); // after the keys; Esc then closes it unapplied
    QTest::addColumn<QTime>("planned");  // in Tokyo; none when nothing is planned

    QTest::newRow("Enter applies") << "0900 Return" << false << QTime(9, 0);
    QTest::newRow("keypad Enter applies") << "2130 Enter" << false << QTime(21, 30);
    QTest::newRow("Esc cancels") << "0900 Esc" << false << QTime();
    QTest::newRow("Tab twice stays in the entry") << "Tab Tab" << true << QTime();
    QTest::newRow("Shift+Tab thrice stays in the entry") << "Backtab Backtab Backtab" << true
                                                         << QTime();
    // Tab goes to the minutes and Shift+Tab back to the hours; Enter takes both.
    QTest::newRow("Tab between the hours and minutes")
        << "Tab 45 Backtab 07 Return" << false << QTime(7, 45);
    QTest::newRow("Tab, then Esc") << "Tab 45 Tab Esc" << false << QTime();
}

void ClockKeysTest::timeEntryKeys()
{
    QFETCH(QString, keys);
    QFETCH(bool, stillOpen);
    QFETCH(QTime, planned);
    ClockWindow w;
    QLabel *tokyo = w.page().CityTime[1];
    auto *entry = w.page().findChild<QTimeEdit *>(QStringLiteral("PlanTimeEntry"));
    QVERIFY(entry);

    tokyo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tokyo, Qt::Key_Return);
    QVERIFY(entry->isVisible());
    QCOMPARE(QApplication::focusWidget(), entry);
    QCOMPARE(entry->time(), QTime(18, 2));

    press(entry, keys);
    QCOMPARE(entry->isVisible(), stillOpen);
    if (stillOpen) {
        QCOMPARE(QApplication::focusWidget(), entry);
        QVERIFY(!w.page().Planner->planned());
        QTest::keyClick(entry, Qt::Key_Escape);
        QVERIFY(!entry->isVisible());
    }
    // Whatever closed it, the focus is back on the clock that opened it.
    QCOMPARE(QApplication::focusWidget(), tokyo);
    if (!planned.isValid()) {
        QVERIFY(!w.page().Planner->planned());
        return;
    }
    QVERIFY(w.page().Planner->planned());
    const QDateTime inTokyo = w.page().Planner->planned()->toTimeZone(QTimeZone("Asia/Tokyo"));
    QCOMPARE(inTokyo.time(), planned);
    QVERIFY(inTokyo > w.clock.utc);
}

void ClockKeysTest::timeEntryLeftByTheMouse()
{
    // A click elsewhere closes the entry unapplied, and the focus stays where the user put it.
    ClockWindow w;
    QLabel *berlin = w.page().CityTime[2];
    auto *entry = w.page().findChild<QTimeEdit *>(QStringLiteral("PlanTimeEntry"));
    berlin->setFocus(Qt::TabFocusReason);
    QTest::keyClick(berlin, Qt::Key_Return);
    QVERIFY(entry->isVisible());
    QTest::keyClicks(entry, QStringLiteral("0900"));
    QComboBox *list = w.page().City[0];
    list->setFocus(Qt::MouseFocusReason);
    QVERIFY(!entry->isVisible());
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(!w.page().Planner->planned());
}

void ClockKeysTest::tabInTheSearchTakesTheZone_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("forwards");
    QTest::addColumn<QString>("zone"); // the list's zone after the Tab

    QTest::newRow("Tab takes the zone found") << "tokyo" << true << "Asia/Tokyo";
    QTest::newRow("Shift+Tab takes it too") << "kathmandu" << false << "Asia/Kathmandu";
    // With the field empty the list's own zone is the one highlighted.
    QTest::newRow("Tab on the list's own zone") << "" << true << "America/New York";
    QTest::newRow("nothing found: the zone stays") << "no such place" << true << "America/New York";
}

void ClockKeysTest::tabInTheSearchTakesTheZone()
{
    QFETCH(QString, query);
    QFETCH(bool, forwards);
    QFETCH(QString, zone);
    ClockWindow w;
    auto *list = qobject_cast<TZoneList *>(w.page().City[0]);
    QVERIFY(list);

    // Where Tab goes from the closed list is where it goes from the open one.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, forwards ? Qt::Key_Tab : Qt::Key_Backtab,
                    forwards ? Qt::NoModifier : Qt::ShiftModifier);
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next && next != list);
    list->setFocus(Qt::TabFocusReason);

    const QSignalSpy activated(list, &QComboBox::activated);
    list->OpenSearch(query);
    TZoneSearchPopup *popup = list->searchPopup();
    QVERIFY(popup->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), popup->SearchField);
    QTest::keyClick(popup->SearchField, forwards ? Qt::Key_Tab : Qt::Key_Backtab,
                    forwards ? Qt::NoModifier : Qt::ShiftModifier);
    QVERIFY(!popup->isVisible());
    QCOMPARE(list->currentText(), zone);
    QCOMPARE(activated.count(), query == QLatin1String("no such place") ? 0 : 1);
    QCOMPARE(QApplication::focusWidget(), next);
}

void ClockKeysTest::clocksAreNamedByWhichClockTheyAre()
{
    ClockWindow w;
    TInternationalPage &page = w.page();
    // By its zone, then its time: which clock comes first, what it shows after.
    QCOMPARE(accessibleName(page.CityTime[1]),
             QStringLiteral("Asia/Tokyo: ") + page.CityTime[1]->text().trimmed());
    QVERIFY(page.CityTime[1]->text().contains(QStringLiteral("18:02:10")));
    // The time follows the clock.
    w.tick(1000);
    QCOMPARE(accessibleName(page.CityTime[1]), QStringLiteral("Asia/Tokyo: 18:02:11"));
    // A label names its clock instead of the zone, and its zone again once it is emptied.
    page.SetClockLabel(1, QStringLiteral("Office"));
    QCOMPARE(accessibleName(page.CityTime[1]), QStringLiteral("Office: 18:02:11"));
    page.SetClockLabel(1, QString());
    QCOMPARE(accessibleName(page.CityTime[1]), QStringLiteral("Asia/Tokyo: 18:02:11"));
    // Another zone picked renames the clock at once, before the next tick.
    page.City[1]->setCurrentIndex(page.City[1]->findText(QStringLiteral("Europe/London")));
    QVERIFY(accessibleName(page.CityTime[1]).startsWith(QStringLiteral("Europe/London: ")));
    // A planned moment is heard as the clock shows it.
    WallInstant planned;
    planned.utc = QDateTime(QDate(2026, 3, 6), QTime(0, 0), Qt::UTC);
    page.Planner->PlanInstant(planned);
    QCOMPARE(accessibleName(page.CityTime[2]),
             QStringLiteral("Europe/Berlin: ") + page.CityTime[2]->text().trimmed());
    QVERIFY(page.CityTime[2]->text().contains(QStringLiteral("01:00")));
    // The hint stays the description, with the clock's state.
    QVERIFY(page.CityTime[2]->accessibleDescription().startsWith(
        QStringLiteral("Time in selected area, ")));
}

QTEST_MAIN(ClockKeysTest)
#include "tst_clockkeys.moc"
