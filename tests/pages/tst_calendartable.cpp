#include "pages/CalendarAccessible.h"
#include "pages/CalendarGrid.h"
#include "pages/CalendarPage.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

// The month calendar as a screen reader finds it: a table of the month's weeks under the
// day names, every day named with its date, the calendar's date selected and focusable.

namespace
{
QAccessibleTableInterface *tableOf(TCCalendar &calendar)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&calendar);
    return table ? table->tableInterface() : nullptr;
}

// Each week row as its cells' names, the empty cells as "-".
QStringList rowsOf(QAccessibleTableInterface *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString name = table->cellAt(row, column)->text(QAccessible::Name);
            cells << (name.isEmpty() ? QStringLiteral("-") : name.section(u',', 1, 1).trimmed());
        }
        rows << cells.join(u'|');
    }
    return rows;
}
} // namespace

class CalendarTableTest : public QObject
{
    Q_OBJECT
private slots:
    // First: no other case has made calendars accessible yet.
    void thePageMakesItsCalendarATable();
    void weeksUnderTheDayNames_data();
    void weeksUnderTheDayNames();
    void theDateIsTheSelectedFocusableCell();
    void followsTheDateIntoAnotherMonth();
};

void CalendarTableTest::weeksUnderTheDayNames_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("rows");
    // Four weeks exactly: February 2015 begins on a Sunday and ends on a Saturday.
    QTest::newRow("four weeks") << QDate(2015, 2, 10)
                                << QStringList{
                                       "February 1|February 2|February 3|February 4|February 5|February 6|February 7",
                                       "February 8|February 9|February 10|February 11|February 12|February 13|February 14",
                                       "February 15|February 16|February 17|February 18|February 19|February 20|February 21",
                                       "February 22|February 23|February 24|February 25|February 26|February 27|February 28"};
    // Six weeks: 31 days from a Saturday; cells outside the month are empty.
    QTest::newRow("six weeks") << QDate(2000, 1, 1)
                               << QStringList{
                                      "-|-|-|-|-|-|January 1",
                                      "January 2|January 3|January 4|January 5|January 6|January 7|January 8",
                                      "January 9|January 10|January 11|January 12|January 13|January 14|January 15",
                                      "January 16|January 17|January 18|January 19|January 20|January 21|January 22",
                                      "January 23|January 24|January 25|January 26|January 27|January 28|January 29",
                                      "January 30|January 31|-|-|-|-|-"};
}

void CalendarTableTest::weeksUnderTheDayNames()
{
    QFETCH(QDate, date);
    InstallCalendarAccessibility();
    TCCalendar calendar(date);
    calendar.resize(500, 180);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&calendar);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface *grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 7);
    QTEST(rowsOf(grid), "rows");

    // Each column is headed by its day's whole name, Sunday first, in the calendar's English.
    QStringList headers;
    for (int column = 0; column < 7; ++column) {
        QAccessibleTableCellInterface *cell = grid->cellAt(0, column)->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->rowIndex(), 0);
        QCOMPARE(cell->columnIndex(), column);
        const QList<QAccessibleInterface *> header = cell->columnHeaderCells();
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.first()->role(), QAccessible::ColumnHeader);
        headers << header.first()->text(QAccessible::Name);
    }
    QCOMPARE(headers, QStringList({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                   "Friday", "Saturday"}));

    // Every cell is a child of the table at the index the table says, inside the calendar.
    QCOMPARE(table->childCount(), 7 + grid->rowCount() * 7);
    const QRect area(calendar.mapToGlobal(QPoint(0, 0)), calendar.size());
    for (int index = 0; index < table->childCount(); ++index) {
        QAccessibleInterface *child = table->child(index);
        QVERIFY(child);
        QCOMPARE(table->indexOfChild(child), index);
        QCOMPARE(child->parent(), table);
        QVERIFY(area.contains(child->rect()));
        QCOMPARE(table->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
}

void CalendarTableTest::theDateIsTheSelectedFocusableCell()
{
    QWidget window;
    auto *elsewhere = new QPushButton(QStringLiteral("Elsewhere"), &window);
    InstallCalendarAccessibility();
    TCCalendar &calendar = *new TCCalendar(QDate(1999, 12, 31), &window);
    calendar.setGeometry(0, 40, 500, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&calendar);
    QAccessibleTableInterface *grid = table->tableInterface();
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Calendar"));
    QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Friday, December 31, 1999"));

    // One cell selected: the 31st, which alone of the days takes the focus.
    QCOMPARE(grid->selectedCellCount(), 1);
    QAccessibleInterface *today = grid->selectedCells().first();
    QCOMPARE(today->text(QAccessible::Name), QStringLiteral("Friday, December 31, 1999"));
    QCOMPARE(today, grid->cellAt(4, 5));
    QVERIFY(today->state().selected);
    QVERIFY(today->state().focusable);
    QAccessibleInterface *other = grid->cellAt(4, 4);
    QCOMPARE(other->text(QAccessible::Name), QStringLiteral("Thursday, December 30, 1999"));
    QVERIFY(!other->state().selected);
    QVERIFY(!other->state().focusable);
    // Only the program sets the date.
    QVERIFY(!grid->selectRow(0));

    // The focus on the calendar is the focus on its date.
    QCOMPARE(table->focusChild(), nullptr);
    QVERIFY(!today->state().focused);
    calendar.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(calendar.hasFocus());
    QCOMPARE(table->focusChild(), today);
    QVERIFY(today->state().focused);
}

void CalendarTableTest::followsTheDateIntoAnotherMonth()
{
    InstallCalendarAccessibility();
    TCCalendar calendar(QDate(2000, 1, 31));
    calendar.resize(500, 180);
    QAccessibleTableInterface *grid = tableOf(calendar);
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->selectedCells().first()->text(QAccessible::Name),
             QStringLiteral("Monday, January 31, 2000"));

    calendar.setDate(QDate(2000, 2, 1));
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("Tuesday, February 1, 2000"));
    QCOMPARE(grid->cellAt(4, 2)->text(QAccessible::Name), QStringLiteral("Tuesday, February 29, 2000"));
    QCOMPARE(grid->cellAt(4, 3)->text(QAccessible::Name), QString());
    QCOMPARE(grid->cellAt(5, 0), nullptr);
    QCOMPARE(grid->selectedCells().first(), grid->cellAt(0, 2));
    QCOMPARE(QAccessible::queryAccessibleInterface(&calendar)->text(QAccessible::Description),
             QStringLiteral("Tuesday, February 1, 2000"));
}

void CalendarTableTest::thePageMakesItsCalendarATable()
{
    // The grid knows nothing of its accessible table: the page makes it one.
    TCalendarPage page(QDate(2000, 1, 31));
    TCCalendar *calendar = page.findChild<TCCalendar *>(QStringLiteral("Cal"));
    QVERIFY(calendar);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(calendar);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface *grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->selectedCells().first()->text(QAccessible::Name),
             QStringLiteral("Monday, January 31, 2000"));
    calendar->setDate(QDate(2000, 2, 1));
    QCOMPARE(grid->selectedCells().first(), grid->cellAt(0, 2));

    // A calendar built apart from the page is a table too, now that the page has installed
    // the factory.
    TCCalendar other(QDate(2000, 1, 1));
    QCOMPARE(QAccessible::queryAccessibleInterface(&other)->role(), QAccessible::Table);
}

QTEST_MAIN(CalendarTableTest)
#include "tst_calendartable.moc"
