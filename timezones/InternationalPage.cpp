#include "timezones/InternationalPage.h"

#include "base/Settings.h"
#include "base/ZoneSource.h"
#include "widgets/Fonts.h"
#include "widgets/Hint.h"
#include "widgets/SettingsColor.h"
#include "timezones/CityTime.h"
#include "timezones/PlanBar.h"
#include "timezones/PlanTexts.h"
#include "timezones/WorkHoursMark.h"
#include "timezones/ZoneFinder.h"
#include "timezones/ZoneListModel.h"
#include "timezones/ZoneLists.h"
#include "timezones/ZoneSearchPopup.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimeEdit>

namespace {
const int listTops[TInternationalPage::Cities] = {8, 38, 68, 97, 127, 157};
const int clockTops[TInternationalPage::Cities] = {5, 36, 66, 96, 125, 157};

const QString clockHint = QStringLiteral("Time in selected area");

// The start of the quarter hour after an instant: zone offsets and working hours change on
// quarter hours only.
QDateTime nextQuarterHour(const QDateTime &utc)
{
    constexpr qint64 stepMs = qint64(PlanStepMinutes) * 60000;
    const qint64 ms = utc.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms - ((ms % stepMs) + stepMs) % stepMs + stepMs, Qt::UTC);
}

// A font set in pixels has no point size of its own; store the size it shows at.
int pointSizeOf(const QWidget *control)
{
    const int size = control->font().pointSize();
    return size > 0 ? size : QFontInfo(control->font()).pointSize();
}
} // namespace

TInternationalPage::TInternationalPage(QWidget *parent)
    : QWidget(parent), m_zoneItems(new TZoneListModel(this)),
      m_finder(new TZoneFinder(*m_zoneItems, m_catalogue, this))
{
    setObjectName(QStringLiteral("International"));
    for (int i = 0; i < Cities; ++i) {
        auto *list = new TZoneList(*m_finder, this);
        list->setObjectName(QStringLiteral("City%1").arg(i + 1));
        list->setGeometry(6, listTops[i], 368, 25);
        list->setFont(QFont(QStringLiteral("Arial"), 10));
        SetHint(list, QStringLiteral("Select an area to display its local time"));
        list->setModel(m_zoneItems);
        City[i] = list;

        auto *clock = new QLabel(QStringLiteral("00:00:00"), this);
        clock->setObjectName(QStringLiteral("CityTime%1").arg(i + 1));
        clock->setGeometry(379, clockTops[i], 123, 29);
        clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        clock->setAutoFillBackground(true);
        // The clocks' bold 20-pixel face, smaller where the stand-in font is too wide for
        // their longest texts.
        FitLabelFont(clock, WindowsFont(QStringLiteral("MS Sans Serif"), 20, true),
                     {QStringLiteral("12:00:00am"), QStringLiteral("12:00:00pm")}, clock->width());
        QPalette palette = clock->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, QColor(255, 0, 255));
        clock->setPalette(palette);
        SetHint(clock, clockHint);
        // A clock takes the keyboard, so that Enter on it (or a double-click) opens the time
        // entry of the planner.
        clock->setFocusPolicy(Qt::StrongFocus);
        clock->installEventFilter(this);
        CityTime[i] = clock;

        auto *mark = new TWorkHoursMark(this);
        mark->setObjectName(QStringLiteral("WorkMark%1").arg(i + 1));
        mark->setGeometry(505, clockTops[i] + 6, 16, 16);
        WorkMark[i] = mark;
        connect(list, &QComboBox::currentIndexChanged, this, [this, i] {
            m_markUntil[size_t(i)] = QDateTime();
            if (Planner && Planner->planned()) // the lists are filled before the planner exists
                showPlan();
        });
    }
    m_presentFont = CityTime[0]->font();
    {
        // A planned moment is shown in italics, without seconds, with its weekday: a face
        // that cannot pass for the present.
        QLabel sample;
        QFont planned = m_presentFont;
        planned.setItalic(true);
        FitLabelFont(&sample, planned, {QStringLiteral("Wed 12:00am -1"), QStringLiteral("Wed 00:00 +1")},
                     CityTime[0]->width() - 6);
        m_plannedFont = sample.font();
    }
    DisplayDayLightSavings = new QCheckBox(QStringLiteral("Display Day Light Savings"), this);
    DisplayDayLightSavings->setObjectName(QStringLiteral("DisplayDayLightSavings"));
    DisplayDayLightSavings->setGeometry(9, 187, 195, 17);
    DisplayDayLightSavings->setChecked(true);
    SetHint(DisplayDayLightSavings,
            QStringLiteral("Check to display daylight savings time where it applies"));
    connect(DisplayDayLightSavings, &QCheckBox::toggled, this, [this] {
        m_markUntil.fill(QDateTime());
        if (Planner->planned())
            showPlan();
    });

    Planner = new TPlanBar(this);
    Planner->move(206, 186);
    connect(Planner, &TPlanBar::planChanged, this, &TInternationalPage::planChanged);
    connect(Planner, &TPlanBar::copyRequested, this, [this] {
        QGuiApplication::clipboard()->setText(ShownMomentText());
    });

    m_timeEntry = new QTimeEdit(this);
    m_timeEntry->setObjectName(QStringLiteral("PlanTimeEntry"));
    m_timeEntry->setDisplayFormat(QStringLiteral("HH:mm"));
    m_timeEntry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_timeEntry->installEventFilter(this);
    m_timeEntry->hide();
}

void TInternationalPage::LoadTimeZones(const ZoneSource &source, int year)
{
    m_zoneItems->Clear();
    m_catalogue.Reset(year);
    QList<ZoneItem> items;
    const auto publish = [&] {
        SortZoneItems(items);
        m_zoneItems->SetItems(std::move(items));
    };
    try {
        for (const QString &keyName : source.keyNames()) {
            const ZoneRecord zone = source.read(keyName);
            const TziRecord tzi = ReadTzi(zone.tzi);
            items.append({ZoneItemText(zone.display), m_catalogue.Add(tzi), keyName});
        }
    } catch (...) {
        // A zone that cannot be read ends the loading; the zones read before it stay listed.
        publish();
        throw;
    }
    publish();
}

void TInternationalPage::FreeZoneEntries()
{
    // The items go first, so no list ever refers to a released entry.
    m_zoneItems->Clear();
    m_catalogue.Reset(m_catalogue.year());
}

void TInternationalPage::SetClock(const TimeSource *clock)
{
    m_clock = clock;
    Planner->SetClock(clock);
}

void TInternationalPage::SetZoneSearch(const TimeSource *clock, const ZoneNameSource *names)
{
    m_finder->SetClock(clock);
    m_finder->SetNameSource(names);
}

TInternationalPage::CityClock TInternationalPage::UpdateCityClock(int row, QTime utc, WallTime now,
                                                                  bool display24Hour)
{
    QComboBox *list = City[size_t(row)];
    const TTimeZoneEntry *zone = SelectedZone(list, m_catalogue);
    const QString text =
        CityTimeText(zone, utc, now, display24Hour, DisplayDayLightSavings->isChecked());
    if (!Planner->planned())
        CityTime[size_t(row)]->setText(text);
    return {text, list->currentText()};
}

void TInternationalPage::TickPlanner(const ClockReading &reading, bool display24Hour)
{
    m_display24Hour = display24Hour;
    Planner->Tick(reading.utc, display24Hour);
    if (Planner->planned())
        return;
    for (int row = 0; row < Cities; ++row) {
        if (!m_markUntil[size_t(row)].isValid() || reading.utc >= m_markUntil[size_t(row)])
            markPresent(row, reading.utc);
    }
}

PlanZone TInternationalPage::zoneOf(int row) const
{
    const QComboBox *list = City[size_t(row)];
    const QString key = list->currentData(TZoneListModel::KeyRole).toString();
    const int entry = list->currentData(TZoneListModel::EntryRole).toInt();
    return {key.isEmpty() ? QTimeZone() : QTimeZone(key.toUtf8()),
            list->currentIndex() < 0 ? nullptr : m_catalogue.find(entry),
            DisplayDayLightSavings->isChecked()};
}

QString TInternationalPage::clockName(int row) const
{
    return City[size_t(row)]->currentText();
}

void TInternationalPage::setClockDescription(int row, const QString &state)
{
    CityTime[size_t(row)]->setAccessibleDescription(clockHint + QStringLiteral(", ") + state);
}

void TInternationalPage::markPresent(int row, const QDateTime &utc)
{
    const QDateTime wall = WallClockAt(utc, zoneOf(row).offsetAt(utc));
    const bool working = IsWorkingTime(m_workHours, wall);
    WorkMark[size_t(row)]->SetWorking(working);
    setClockDescription(row, WorkingHoursText(working));
    m_markUntil[size_t(row)] = nextQuarterHour(utc);
}

void TInternationalPage::planChanged()
{
    if (Planner->planned())
        showPlan();
    else
        showPresent();
}

void TInternationalPage::showPlan()
{
    const QDateTime planned = *Planner->planned();
    const QDate localDate = Planner->plannedLocal().date();
    for (int row = 0; row < Cities; ++row) {
        QLabel *clock = CityTime[size_t(row)];
        const QDateTime wall = WallClockAt(planned, zoneOf(row).offsetAt(planned));
        const DayMark mark = DayMarkOf(wall.date(), localDate);
        const bool working = IsWorkingTime(m_workHours, wall);
        clock->setFont(m_plannedFont);
        clock->setFrameStyle(QFrame::Box | QFrame::Plain);
        clock->setText(PlannedClockText(wall, mark, m_display24Hour));
        setClockDescription(row, PlannedClockDescription(wall, mark, working, m_display24Hour));
        WorkMark[size_t(row)]->SetWorking(working);
    }
}

void TInternationalPage::showPresent()
{
    // Back to the present at once, without waiting for the next tick.
    m_markUntil.fill(QDateTime());
    for (QLabel *clock : CityTime) {
        clock->setFont(m_presentFont);
        clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    if (!m_clock)
        return;
    const ClockReading now = m_clock->now();
    for (int row = 0; row < Cities; ++row) {
        UpdateCityClock(row, now.utc.time(), WallTime::of(now.local), m_display24Hour);
        markPresent(row, now.utc);
    }
}

QString TInternationalPage::ShownMomentText() const
{
    const QDateTime instant = Planner->planned() ? *Planner->planned()
                              : m_clock              ? m_clock->utcNow()
                                                     : QDateTime::currentDateTimeUtc();
    QString text;
    for (int row = 0; row < Cities; ++row) {
        const int offset = zoneOf(row).offsetAt(instant);
        text += CopyLine(clockName(row), WallClockAt(instant, offset), offset, m_display24Hour) +
                QLatin1Char('\n');
    }
    return text;
}

void TInternationalPage::StartTimeEntry(int row)
{
    if (!m_clock || row < 0 || row >= Cities)
        return;
    m_timeEntryRow = row;
    const QDateTime instant = Planner->planned() ? *Planner->planned() : m_clock->utcNow();
    const QTime shown = WallClockAt(instant, zoneOf(row).offsetAt(instant)).time();
    m_timeEntry->setTime(QTime(shown.hour(), shown.minute()));
    m_timeEntry->setAccessibleName(QStringLiteral("Plan a time in ") + clockName(row));
    m_timeEntry->setGeometry(CityTime[size_t(row)]->geometry());
    m_timeEntry->setFont(m_presentFont);
    m_timeEntry->show();
    m_timeEntry->raise();
    m_timeEntry->setFocus(Qt::OtherFocusReason);
    // The hours selected: four digits typed are the time, and Enter plans it.
    m_timeEntry->setSelectedSection(QDateTimeEdit::HourSection);
}

void TInternationalPage::finishTimeEntry(bool accept)
{
    if (m_timeEntryRow < 0)
        return;
    const int row = m_timeEntryRow;
    m_timeEntryRow = -1;
    m_timeEntry->hide();
    CityTime[size_t(row)]->setFocus(Qt::OtherFocusReason);
    if (accept && m_clock)
        Planner->PlanInstant(
            NextInstantAtZoneTime(zoneOf(row), m_timeEntry->time(), m_clock->utcNow()));
}

bool TInternationalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_timeEntry) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            if (enter || key == Qt::Key_Escape) {
                // The entry takes its own Enter and Esc, before any shortcut sees them.
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    finishTimeEntry(enter);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_timeEntryRow >= 0) {
            finishTimeEntry(false);
        }
        return false;
    }
    for (int row = 0; row < Cities; ++row) {
        if (watched != CityTime[size_t(row)])
            continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            StartTimeEntry(row);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                StartTimeEntry(row);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TInternationalPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && Planner->planned()) {
        Planner->ReturnToPresent();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TInternationalPage::LoadSettings(const Settings &stored)
{
    for (int i = 0; i < Cities; ++i)
        SetFontColor(CityTime[size_t(i)], ColorFromSetting(stored.CityTimeColor[size_t(i)]));

    // Only the name and size are stored; the rest of the font stays as the lists have it.
    QFont font = City[0]->font();
    font.setFamily(stored.CityFont);
    if (stored.CityFontSize > 0) // a size of 0 or less is no size; the lists keep their own
        font.setPointSize(stored.CityFontSize);
    SetCityFont(font);

    for (int i = 0; i < Cities; ++i)
        ApplyCitySelection(City[size_t(i)], stored.City[size_t(i)]);

    m_storedWorkStart = stored.WorkStart;
    m_storedWorkEnd = stored.WorkEnd;
    m_workHours = WorkingHoursOf(stored.WorkStart, stored.WorkEnd);
    m_markUntil.fill(QDateTime());
}

void TInternationalPage::SetCityFont(const QFont &font)
{
    QFont shown = font;
    if (font.pointSize() > 0)
        shown.setPointSize(ShownCityFontSize(font.pointSize()));
    for (QComboBox *list : City)
        list->setFont(shown);
}

void TInternationalPage::SaveSettings(Settings &current) const
{
    for (int i = 0; i < Cities; ++i) {
        current.City[size_t(i)] = City[size_t(i)]->currentIndex();
        current.CityTimeColor[size_t(i)] = SettingFromColor(FontColor(CityTime[size_t(i)]));
    }
    current.CityFont = City[0]->font().family();
    current.CityFontSize = pointSizeOf(City[0]);
    current.WorkStart = m_storedWorkStart;
    current.WorkEnd = m_storedWorkEnd;
}
