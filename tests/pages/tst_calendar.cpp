/*
 * Checks the calendar's date helpers: English month names and short day names whatever the default
 * locale is, the Sunday-first month grid that gives each day a cell, and the spoken form of a
 * date. The data-driven slots take their rows from the matching _data functions. Slots that switch
 * the default locale to German restore it before comparing, so a failed comparison cannot leave
 * German in place for later slots.
 */
#include "pages/MonthGrid.h"
#include "pages/MonthNames.h"

#include <QTest>

class CalendarTest : public QObject
{
    Q_OBJECT
private slots:
    void monthName_data();
    void monthName();
    void monthNameIgnoresTheLocale();
    void dayNamesSpeakTheMonthsLanguage();
    void grid_data();
    void grid();
    void gridChangesWithTheMonth();
    void cellsOutsideTheMonth();
    void spokenDate_data();
    void spokenDate();
};

// Months 1 to 12 give English names, while 0, 13 and -1 are out of range and expect an empty name.
void CalendarTest::monthName_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");

    QTest::newRow("1") << 1 << "January";
    QTest::newRow("2") << 2 << "February";
    QTest::newRow("9") << 9 << "September";
    QTest::newRow("12") << 12 << "December";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("13") << 13 << "";
    QTest::newRow("-1") << -1 << "";
}

void CalendarTest::monthName()
{
    QFETCH(int, month);
    QTEST(MonthName(month), "name");
}

void CalendarTest::monthNameIgnoresTheLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString march = MonthName(3);
    // The default is restored before QCOMPARE because a failed comparison returns from the slot at
    // once and would otherwise leave German for the following tests.
    QLocale::setDefault(saved);
    QCOMPARE(march, QStringLiteral("March"));

    QStringList all;
    // All twelve months are checked, not only the one read under the German default.
    for (int month = 1; month <= 12; ++month)
        all << MonthName(month);
    QCOMPARE(all, QStringList({"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"}));
}

void CalendarTest::dayNamesSpeakTheMonthsLanguage()
{
    // The header under an English month name stays English in a German session.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QStringList week;
    for (int day = 1; day <= 7; ++day)
        week << ShortDayName(day);
    QLocale::setDefault(saved);
    QCOMPARE(week, QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    // Day numbers run from 1 for Monday to 7 for Sunday, so 0 and 8 are out of range and give a
    // null string.
    QCOMPARE(ShortDayName(0), QString());
    QCOMPARE(ShortDayName(8), QString());
}

void CalendarTest::grid_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("rows");
    // lastCell is the index of the month's last day in a seven-column, Sunday-first grid,
    // firstColumn + days - 1; for April 2026 that is 3 + 30 - 1 = 32, which falls in row 32 / 7 =
    // 4, so the month needs five rows.
    QTest::addColumn<int>("lastCell");

    // Starts on Sunday and has exactly four weeks.
    QTest::newRow("February 2026") << QDate(2026, 2, 14) << 0 << 28 << 4 << 27;
    // Starts on Saturday: the 31st reaches a sixth row.
    QTest::newRow("May 1999") << QDate(1999, 5, 31) << 6 << 31 << 6 << 36;
    // A leap February has 29 days: 2 + 29 - 1 = 30, which is row 4 of five.
    QTest::newRow("February 2000, leap") << QDate(2000, 2, 29) << 2 << 29 << 5 << 30;
    QTest::newRow("February 1999") << QDate(1999, 2, 1) << 1 << 28 << 5 << 28;
    QTest::newRow("December 1999") << QDate(1999, 12, 31) << 3 << 31 << 5 << 33;
    QTest::newRow("March 2026") << QDate(2026, 3, 31) << 0 << 31 << 5 << 30;
    QTest::newRow("April 2026") << QDate(2026, 4, 1) << 3 << 30 << 5 << 32;
    QTest::newRow("January 2000, Saturday") << QDate(2000, 1, 1) << 6 << 31 << 6 << 36;
}

void CalendarTest::grid()
{
    QFETCH(QDate, date);
    // rows is fetched instead of checked through QTEST because the loop below also needs it.
    QFETCH(int, rows);

    const MonthGrid g = MonthGridOf(date);
    QTEST(g.firstColumn, "firstColumn");
    QTEST(g.days, "days");
    QTEST(g.rows, "rows");
    QTEST(MonthGridCell(g, g.days), "lastCell");

    // Each day's cell lies in its weekday's column, and the month fills exactly `rows` rows.
    for (int day = 1; day <= g.days; ++day) {
        const int cell = MonthGridCell(g, day);
        const QDate d(date.year(), date.month(), day);
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 turns Sunday into 0, the grid's
        // first column.
        QCOMPARE(cell % 7, d.dayOfWeek() % 7);
        QVERIFY(cell / 7 < rows);
    }
    // The last day must sit in the final row, so the grid ends with no empty row.
    QCOMPARE(MonthGridCell(g, g.days) / 7, rows - 1);
}

void CalendarTest::gridChangesWithTheMonth()
{
    const MonthGrid march = MonthGridOf(QDate(2026, 3, 31));
    const MonthGrid april = MonthGridOf(QDate(2026, 4, 1));
    QCOMPARE(MonthGridCell(march, 31), 30);
    QCOMPARE(MonthGridCell(april, 1), 3);
    QVERIFY(march.firstColumn != april.firstColumn);
    QVERIFY(march.days != april.days);

    // Any day of a month gives the same grid.
    const MonthGrid early = MonthGridOf(QDate(2026, 3, 1));
    QCOMPARE(early.firstColumn, march.firstColumn);
    QCOMPARE(early.days, march.days);
    QCOMPARE(early.rows, march.rows);
}

void CalendarTest::cellsOutsideTheMonth()
{
    // February 2026 starts in column 0 and has 28 days, so day 0 and day 29 both fall outside it
    // and give -1.
    const MonthGrid g = MonthGridOf(QDate(2026, 2, 1));
    QCOMPARE(MonthGridCell(g, 0), -1);
    QCOMPARE(MonthGridCell(g, 29), -1);
    QCOMPARE(MonthGridCell(g, 1), 0);

    // An invalid date gives an empty grid in which no day has a cell.
    const MonthGrid none = MonthGridOf(QDate());
    QCOMPARE(none.days, 0);
    QCOMPARE(none.rows, 0);
    QCOMPARE(MonthGridCell(none, 1), -1);
}

void CalendarTest::spokenDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("last day of 1999") << QDate(1999, 12, 31) << "Friday, December 31, 1999";
    QTest::newRow("first of 2000") << QDate(2000, 1, 1) << "Saturday, January 1, 2000";
    QTest::newRow("leap day") << QDate(2000, 2, 29) << "Tuesday, February 29, 2000";
    QTest::newRow("a Sunday") << QDate(2026, 12, 13) << "Sunday, December 13, 2026";
    // An invalid date is spoken as an empty string.
    QTest::newRow("invalid") << QDate() << "";
}

void CalendarTest::spokenDate()
{
    QFETCH(QDate, date);
    // The calendar's words are English in every locale, as its month names are.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString spoken = SpokenDate(date);
    // The default is restored before QTEST, for the same reason as in the name tests.
    QLocale::setDefault(saved);
    QTEST(spoken, "spoken");
}

// The tests run without an application object because they only call the helper functions and
// create no widgets.
QTEST_APPLESS_MAIN(CalendarTest)
#include "tst_calendar.moc"
