#include "pages/CalendarAccessible.h"

#include "pages/CalendarGrid.h"
#include "pages/MonthNames.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {
constexpr int columns = 7;

// The day-name cells come first among the table's children, then the days row by row.
int headerIndex(int column) { return column; }
int dayIndex(int week, int column) { return columns + week * columns + column; }

class CalendarTable;

// One cell of the table: a day name in the header (week -1) or a day of a week. It holds
// only its place; what it says is read from the calendar each time.
class CalendarCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CalendarCell(TCCalendar *calendar, int week, int column)
        : m_calendar(calendar), m_week(week), m_column(column)
    {
    }

    bool isHeader() const { return m_week < 0; }
    int week() const { return m_week; }
    int column() const { return m_column; }
    int day() const { return m_calendar ? m_calendar->dayAt(m_week, m_column) : 0; }
    bool isCalendarDate() const { return day() != 0 && day() == m_calendar->date().day(); }

    bool isValid() const override { return m_calendar; }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_calendar);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_calendar)
            return QString();
        if (isHeader())
            return DayName(m_calendar->weekdayOf(m_column));
        const int shown = day();
        if (shown == 0)
            return QString();
        const QDate date = m_calendar->date();
        return SpokenDate(QDate(date.year(), date.month(), shown));
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_calendar)
            return {};
        const QRect cell = m_calendar->cellRect(m_week + 1, m_column);
        return QRect(m_calendar->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override
    {
        return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        if (!m_calendar || !m_calendar->isVisible())
            state.invisible = true;
        if (isHeader() || day() == 0)
            return state;
        state.selectable = true;
        if (isCalendarDate()) {
            state.selected = true;
            state.focusable = true;
            state.focused = m_calendar->hasFocus();
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface && !isHeader())
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return isCalendarDate(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_week; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<TCCalendar> m_calendar;
    int m_week;
    int m_column;
};

class CalendarTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit CalendarTable(TCCalendar *calendar)
        : QAccessibleWidget(calendar, QAccessible::Table)
    {
    }
    ~CalendarTable() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    TCCalendar *calendar() const { return static_cast<TCCalendar *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return columns + rowCount() * columns; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index < columns)
            return cell(-1, index);
        return cell((index - columns) / columns, (index - columns) % columns);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto at = m_cells.cbegin(); at != m_cells.cend(); ++at) {
            if (QAccessible::accessibleInterface(at.value()) != child)
                continue;
            const int index = at.key();
            return index < childCount() ? index : -1;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface *candidate = child(index);
            if (candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return calendar()->hasFocus() ? selectedDay() : nullptr;
    }

    // The table
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns)
            return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override { return selectedDay() ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QAccessibleInterface *day = selectedDay();
        return day ? QList<QAccessibleInterface *>{day} : QList<QAccessibleInterface *>{};
    }
    QString columnDescription(int column) const override
    {
        return column >= 0 && column < columns ? DayName(calendar()->weekdayOf(column))
                                               : QString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns; }
    int rowCount() const override { return calendar()->weekCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Only the program sets the date: a screen reader cannot select another day.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    QAccessibleInterface *cell(int week, int column) const
    {
        const int index = week < 0 ? headerIndex(column) : dayIndex(week, column);
        if (const QAccessible::Id id = m_cells.value(index))
            return QAccessible::accessibleInterface(id);
        auto *made = new CalendarCell(calendar(), week, column);
        m_cells.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    QAccessibleInterface *selectedDay() const
    {
        const TCCalendar *shown = calendar();
        for (int week = 0; week < shown->weekCount(); ++week)
            for (int column = 0; column < columns; ++column)
                if (shown->dayAt(week, column) == shown->date().day())
                    return cell(week, column);
        return nullptr;
    }

private:
    // The cells made so far, by child index; they live as long as the table.
    mutable QHash<int, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface *> CalendarCell::columnHeaderCells() const
{
    auto *table = dynamic_cast<CalendarTable *>(parent());
    if (!table)
        return {};
    return {table->cell(-1, m_column)};
}

QAccessibleInterface *calendarFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TCCalendar") && object && object->isWidgetType())
        return new CalendarTable(static_cast<TCCalendar *>(object));
    return nullptr;
}

CalendarTable *tableOf(TCCalendar *calendar)
{
    return dynamic_cast<CalendarTable *>(QAccessible::queryAccessibleInterface(calendar));
}

void CalendarFocusChanged(TCCalendar *calendar)
{
    if (!QAccessible::isActive() || !calendar->hasFocus())
        return;
    CalendarTable *table = tableOf(calendar);
    QAccessibleInterface *day = table ? table->selectedDay() : nullptr;
    if (!day)
        return;
    QAccessibleEvent focus(calendar, QAccessible::Focus);
    focus.setChild(table->indexOfChild(day));
    QAccessible::updateAccessibility(&focus);
}

void CalendarDaysChanged(TCCalendar *calendar)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent reset(calendar, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    CalendarFocusChanged(calendar);
}

// Hears the focus arrive on one calendar.
class FocusWatch : public QObject
{
public:
    explicit FocusWatch(TCCalendar *calendar) : QObject(calendar), m_calendar(calendar)
    {
        calendar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_calendar && event->type() == QEvent::FocusIn)
            CalendarFocusChanged(m_calendar);
        return false;
    }

private:
    TCCalendar *m_calendar;
};
} // namespace

void InstallCalendarAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(calendarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ReportCalendarChanges(TCCalendar *calendar)
{
    QObject::connect(calendar, &TCCalendar::dateChanged, calendar,
                     [calendar] { CalendarDaysChanged(calendar); });
    new FocusWatch(calendar);
}
