#include "timezones/InternationalPage.h"

#include "base/ClockLabelText.h"
#include "base/Settings.h"
#include "base/ZoneSource.h"
#include "widgets/FocusMark.h"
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
#include <QInputDialog>
#include <QLineEdit>

namespace {
const int listTops[TInternationalPage::Cities] = {8, 38, 68, 97, 127, 157};
// The layout's own tops for the clocks, kept where the screen is not scaled.
const int designedClockTops[TInternationalPage::Cities] = {5, 36, 66, 96, 125, 157};
// On a scaled screen, thirty pixels apart from an even top, so that at scale factors 1.5 and
// 2 every box lands on the same fraction of a device pixel and the gaps between them come
// out alike; each is within a pixel of the layout's top.
const int scaledClockTops[TInternationalPage::Cities] = {6, 36, 66, 96, 126, 156};
// Room kept clear between a clock's digits and its box, on top of the label's own indent,
// on a scaled screen: at fractional scale factors the glyphs come out a little wider than
// measured.
constexpr int scaledClockTextRoom = 6;
constexpr int listLeft = 6;
constexpr int listWidth = 368;
constexpr int labelWidth = 120; // a labelled row's label, left of its narrowed list

const QString clockHint = QStringLiteral("Time in selected area");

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
    const bool scaled = devicePixelRatioF() != 1.0;
    const int *clockTops = scaled ? scaledClockTops : designedClockTops;
    for (int i = 0; i < Cities; ++i) {
        auto *list = new TZoneList(*m_finder, this);
        list->setObjectName(QStringLiteral("City%1").arg(i + 1));
        // Read with the zone it shows; the name says which of the clocks beside it it sets.
        list->setAccessibleName(QStringLiteral("Zone for clock %1").arg(i + 1));
        list->setGeometry(listLeft, listTops[i], listWidth, 25);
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
        // The clocks' bold 20-pixel face, smaller only where the stand-in font is too wide
        // for their longest texts. The six boxes are alike, so the first one's fitted font
        // serves them all.
        if (i == 0)
            FitLabelFont(clock, WindowsFont(QStringLiteral("MS Sans Serif"), 20, true),
                         {QStringLiteral("12:00:00am"), QStringLiteral("12:00:00pm")},
                         clock->width() - (scaled ? scaledClockTextRoom : 0));
        else
            clock->setFont(CityTime[0]->font());
        QPalette palette = clock->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, QColor(255, 0, 255));
        clock->setPalette(palette);
        SetHint(clock, clockHint);
        // A clock takes the keyboard, so that Enter on it (or a double-click) opens the time
        // entry of the planner.
        clock->setFocusPolicy(Qt::StrongFocus);
        clock->installEventFilter(this);
        // The clock draws no focus of its own: without the mark only its digits would say
        // where Tab went.
        new FocusMark(clock);
        CityTime[i] = clock;
        nameClock(i);

        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("CityLabel%1").arg(i + 1));
        label->setGeometry(listLeft, listTops[i], labelWidth - 4, 25);
        label->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
        label->setTextFormat(Qt::PlainText);
        // The list's label, also while it is hidden: on Linux a reader names a combo box by
        // its value and says which clock it sets from the label the box is labelled by.
        label->setBuddy(list);
        label->setAccessibleName(list->accessibleName());
        label->hide();
        CityLabel[i] = label;
        connect(list, &QComboBox::activated, this, [this, i] {
            // The user picked a zone: a stored name the catalogue lacked is let go.
            m_keptZoneNames[size_t(i)].clear();
        });

        auto *mark = new TWorkHoursMark(this);
        mark->setObjectName(QStringLiteral("WorkMark%1").arg(i + 1));
        mark->setGeometry(505, clockTops[i] + 6, 16, 16);
        WorkMark[i] = mark;
        connect(list, &QComboBox::currentIndexChanged, this, [this, i] {
            m_markUntil[size_t(i)] = QDateTime();
            nameClock(i);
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

    // The planner's first row continues the check box's, which stays in front of the bar's
    // empty start; its caption has two lines, for a skipped time's note.
    Planner = new TPlanBar(this);
    Planner->move(DisplayDayLightSavings->x(), 186);
    DisplayDayLightSavings->raise();
    Planner->PlanCaption->setGeometry(9, Planner->geometry().bottom() + 3, 515, 34);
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
    m_rowZones = {};
    m_zoneIds = source.keysAreZoneIds();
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
    m_rowZones = {};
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

TInternationalPage::CityClock TInternationalPage::UpdateCityClock(int row, const QDateTime &utc,
                                                                  WallTime now, bool display24Hour)
{
    CityClock clock = CityClockAt(row, utc, now, display24Hour);
    if (!Planner->planned() && CityTime[size_t(row)]->text() != clock.text) {
        CityTime[size_t(row)]->setText(clock.text);
        nameClock(row);
    }
    return clock;
}

TInternationalPage::CityClock TInternationalPage::CityClockAt(int row, const QDateTime &utc,
                                                              WallTime now, bool display24Hour)
{
    CityClock clock;
    if (const TTimeZoneEntry *zone = SelectedZone(City[size_t(row)], m_catalogue)) {
        const qint64 minutes = offsetMinutes(row, zone, utc, now);
        clock.text = CityTimeText(minutes, utc.time(), display24Hour);
        clock.day = DayMark(utc.toMSecsSinceEpoch(), minutes, now);
    } else {
        clock.text = QString::fromLatin1(NoZoneClockText);
    }
    clock.name = ClockName(row);
    return clock;
}

qint64 TInternationalPage::CityOffsetMinutes(int row, const QDateTime &utc, WallTime now)
{
    const TTimeZoneEntry *zone = SelectedZone(City[size_t(row)], m_catalogue);
    return zone ? offsetMinutes(row, zone, utc, now) : 0;
}

qint64 TInternationalPage::offsetMinutes(int row, const TTimeZoneEntry *zone, const QDateTime &utc,
                                         WallTime now)
{
    const bool daylight = DisplayDayLightSavings->isChecked();
    ZoneOffsets &offsets = rowOffsets(row, zone);
    if (!offsets.isValid())
        return RuleOffsetMinutes(*zone, now, daylight);
    const qint64 ms = utc.toMSecsSinceEpoch();
    return (daylight ? offsets.offsetAt(ms) : offsets.standardOffsetAt(ms)) / 60;
}

QString TInternationalPage::CityZoneId(int row) const
{
    const QComboBox *list = City[size_t(row)];
    return m_zoneIds && list->currentIndex() >= 0
               ? list->currentData(TZoneListModel::KeyRole).toString()
               : QString();
}

ZoneOffsets &TInternationalPage::rowOffsets(int row, const TTimeZoneEntry *zone)
{
    RowZone &shown = m_rowZones[size_t(row)];
    if (shown.entry != zone) {
        shown.entry = zone;
        shown.offsets = ZoneOffsets(CityZoneId(row).toUtf8());
    }
    return shown.offsets;
}

void TInternationalPage::TickPlanner(const ClockReading &reading, bool display24Hour)
{
    m_display24Hour = display24Hour;
    Planner->Tick(reading.utc, display24Hour);
    if (Planner->planned())
        return;
    for (int row = 0; row < Cities; ++row) {
        // The mark holds for the quarter hour it was read in; a clock set back leaves it too.
        const QDateTime &until = m_markUntil[size_t(row)];
        if (!until.isValid() || reading.utc >= until ||
            reading.utc.msecsTo(until) > qint64(PlanStepMinutes) * 60000)
            markPresent(row, reading);
    }
}

PlanZone TInternationalPage::zoneOf(int row) const
{
    const QComboBox *list = City[size_t(row)];
    const int entry = list->currentData(TZoneListModel::EntryRole).toInt();
    return {ZoneOffsets(CityZoneId(row).toUtf8()),
            list->currentIndex() < 0 ? nullptr : m_catalogue.find(entry),
            DisplayDayLightSavings->isChecked()};
}

void TInternationalPage::setClockDescription(int row, const QString &state)
{
    CityTime[size_t(row)]->setAccessibleDescription(clockHint + QStringLiteral(", ") + state);
}

void TInternationalPage::nameClock(int row)
{
    // A reader hears which of the six clocks it is on before the time it shows.
    QString name = ClockName(row);
    if (name.isEmpty())
        name = QStringLiteral("Clock %1").arg(row + 1);
    CityTime[size_t(row)]->setAccessibleName(name + QStringLiteral(": ") +
                                             CityTime[size_t(row)]->text().trimmed());
}

void TInternationalPage::markPresent(int row, const ClockReading &now)
{
    // The offset the clock itself shows, from its row's cache.
    const qint64 minutes = CityOffsetMinutes(row, now.utc, WallTime::of(now.local));
    const bool working = IsWorkingTime(m_workHours, WallClockAt(now.utc, int(minutes * 60)));
    WorkMark[size_t(row)]->SetWorking(working);
    setClockDescription(row, WorkingHoursText(working));
    m_markUntil[size_t(row)] = NextPlanStep(now.utc);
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
        const int mark = DayMarkOf(wall.date(), localDate);
        const bool working = IsWorkingTime(m_workHours, wall);
        clock->setFont(m_plannedFont);
        clock->setFrameStyle(QFrame::Box | QFrame::Raised);
        clock->setIndent(4); // room for the last italic letter
        clock->setText(PlannedClockText(wall, mark, m_display24Hour));
        nameClock(row);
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
        clock->setIndent(-1);
    }
    if (!m_clock)
        return;
    const ClockReading now = m_clock->now();
    for (int row = 0; row < Cities; ++row) {
        UpdateCityClock(row, now.utc, WallTime::of(now.local), m_display24Hour);
        markPresent(row, now);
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
        text += CopyLine(ClockName(row), WallClockAt(instant, offset), offset, m_display24Hour) +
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
    m_timeEntry->setAccessibleName(QStringLiteral("Plan a time in ") + ClockName(row));
    m_timeEntry->setGeometry(CityTime[size_t(row)]->geometry());
    m_timeEntry->setFont(m_presentFont);
    m_timeEntry->show();
    m_timeEntry->raise();
    m_timeEntry->setFocus(Qt::OtherFocusReason);
    // The hours selected: four digits typed are the time, and Enter plans it.
    m_timeEntry->setSelectedSection(QDateTimeEdit::HourSection);
}

void TInternationalPage::finishTimeEntry(bool accept, bool focusClock)
{
    if (m_timeEntryRow < 0)
        return;
    const int row = m_timeEntryRow;
    m_timeEntryRow = -1;
    // The clock takes the focus before the entry hides: a focused widget that hides hands
    // the focus on to the next one in the Tab chain, far from the clock.
    if (focusClock)
        CityTime[size_t(row)]->setFocus(Qt::OtherFocusReason);
    m_timeEntry->hide();
    if (accept && m_clock)
        Planner->PlanInstant(
            NextInstantAtZoneTime(zoneOf(row), m_timeEntry->time(), m_clock->utcNow()));
}

bool TInternationalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_timeEntry) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const auto *keyEvent = static_cast<QKeyEvent *>(event);
            const int key = keyEvent->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            if (enter || key == Qt::Key_Escape) {
                // The entry takes its own Enter and Esc, before any shortcut sees them.
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    finishTimeEntry(enter);
                return true;
            }
            // Tab and Shift+Tab go round the hours and the minutes and never leave the
            // entry, which would close it unapplied with the focus somewhere else; Enter and
            // Esc are the ways out. Ctrl+Tab still turns the page.
            const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
            if (tab && !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (event->type() == QEvent::KeyPress) {
                    const int sections = m_timeEntry->sectionCount();
                    const int step = key == Qt::Key_Backtab ||
                                             (keyEvent->modifiers() & Qt::ShiftModifier)
                                         ? sections - 1
                                         : 1;
                    const int next = (m_timeEntry->currentSectionIndex() + step) % sections;
                    m_timeEntry->setCurrentSectionIndex(next);
                    m_timeEntry->setSelectedSection(m_timeEntry->currentSection());
                }
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_timeEntryRow >= 0) {
            // Gone elsewhere (a click, another page, another window): closed unapplied. A
            // pop-up of its own (the entry's context menu) leaves it open.
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::PopupFocusReason:
                break;
            case Qt::ActiveWindowFocusReason:
                // The window comes back with the focus on the clock.
                finishTimeEntry(false);
                break;
            default:
                // The focus is on its way to a control of the user's choice: it stays there.
                finishTimeEntry(false, false);
                break;
            }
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

    for (int i = 0; i < Cities; ++i) {
        QComboBox *list = City[size_t(i)];
        const QString &name = stored.CityZone[size_t(i)];
        const int byName = name.isEmpty() ? -1 : list->findData(name, TZoneListModel::KeyRole);
        ApplyCitySelection(list, byName >= 0 ? byName : stored.City[size_t(i)]);
        m_keptZoneNames[size_t(i)] = byName >= 0 ? QString() : name;
        m_labelStored[size_t(i)] = stored.CityLabelStored[size_t(i)];
        SetClockLabel(i, stored.CityLabel[size_t(i)]);
    }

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
        const QString &kept = m_keptZoneNames[size_t(i)];
        current.CityZone[size_t(i)] = !kept.isEmpty() ? kept
                                      : City[size_t(i)]->currentIndex() >= 0
                                          ? City[size_t(i)]->currentData(TZoneListModel::KeyRole).toString()
                                          : QString();
        current.CityLabel[size_t(i)] = m_labels[size_t(i)];
        current.CityLabelStored[size_t(i)] = m_labelStored[size_t(i)];
        current.CityTimeColor[size_t(i)] = SettingFromColor(FontColor(CityTime[size_t(i)]));
    }
    current.CityFont = City[0]->font().family();
    current.CityFontSize = pointSizeOf(City[0]);
    current.WorkStart = m_storedWorkStart;
    current.WorkEnd = m_storedWorkEnd;
}

QString TInternationalPage::ClockName(int row) const
{
    return ClockShownName(m_labels[size_t(row)], City[size_t(row)]->currentText());
}

void TInternationalPage::SetClockLabel(int row, const QString &typed)
{
    m_labels[size_t(row)] = CleanClockLabel(typed);
    showLabel(row);
}

void TInternationalPage::showLabel(int row)
{
    const QString &text = m_labels[size_t(row)];
    QLabel *label = CityLabel[size_t(row)];
    QComboBox *list = City[size_t(row)];
    const int top = list->y();
    nameClock(row);
    if (text.isEmpty()) {
        label->setAccessibleName(list->accessibleName());
        label->hide();
        list->setGeometry(listLeft, top, listWidth, list->height());
        return;
    }
    // A label longer than its room is cut with an ellipsis; its whole text is the hint.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
    label->setToolTip(text);
    label->setAccessibleName(text);
    label->show();
    list->setGeometry(listLeft + labelWidth, top, listWidth - labelWidth, list->height());
}

int TInternationalPage::RowOf(const QWidget *control) const
{
    for (int i = 0; i < Cities; ++i)
        if (control && (control == City[size_t(i)] || control == CityTime[size_t(i)] ||
                        control == CityLabel[size_t(i)]))
            return i;
    return -1;
}

void TInternationalPage::NameClock(int row)
{
    if (row < 0 || row >= Cities)
        return;
    delete NameDialog;
    NameDialog = new QInputDialog(this);
    NameDialog->setObjectName(QStringLiteral("NameDialog"));
    NameDialog->setWindowTitle(QStringLiteral("Name This Clock"));
    NameDialog->setInputMode(QInputDialog::TextInput);
    NameDialog->setLabelText(
        QStringLiteral("Name for the clock of %1 (empty for the zone's own name):")
            .arg(City[size_t(row)]->currentText()));
    NameDialog->setTextValue(m_labels[size_t(row)]);
    if (auto *field = NameDialog->findChild<QLineEdit *>())
        field->setMaxLength(ClockLabelMaxLength);
    NameDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(NameDialog, &QInputDialog::textValueSelected, this,
            [this, row](const QString &text) { SetClockLabel(row, text); });
    NameDialog->open();
}
