#include "timezones/InternationalPage.h"

#include "base/Settings.h"
#include "base/ZoneSource.h"
#include "widgets/Fonts.h"
#include "widgets/Hint.h"
#include "widgets/SettingsColor.h"
#include "timezones/CityTime.h"
#include "timezones/ZoneFinder.h"
#include "timezones/ZoneListModel.h"
#include "timezones/ZoneLists.h"
#include "timezones/ZoneSearchPopup.h"

#include <QFontInfo>

namespace {
const int listTops[TInternationalPage::Cities] = {8, 38, 68, 97, 127, 157};
const int clockTops[TInternationalPage::Cities] = {5, 36, 66, 96, 125, 157};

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
        SetHint(clock, QStringLiteral("Time in selected area"));
        CityTime[i] = clock;
    }
    DisplayDayLightSavings = new QCheckBox(QStringLiteral("Display Day Light Savings"), this);
    DisplayDayLightSavings->setObjectName(QStringLiteral("DisplayDayLightSavings"));
    DisplayDayLightSavings->setGeometry(9, 187, 195, 17);
    DisplayDayLightSavings->setChecked(true);
    SetHint(DisplayDayLightSavings,
            QStringLiteral("Check to display daylight savings time where it applies"));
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

void TInternationalPage::SetZoneSearch(const TimeSource *clock, const ZoneNameSource *names)
{
    m_finder->SetClock(clock);
    m_finder->SetNameSource(names);
}

TInternationalPage::CityClock TInternationalPage::UpdateCityClock(int row, QTime utc, WallTime now,
                                                                  bool display24Hour)
{
    CityClock clock = CityClockAt(row, utc, now, display24Hour);
    CityTime[size_t(row)]->setText(clock.text);
    return clock;
}

TInternationalPage::CityClock TInternationalPage::CityClockAt(int row, QTime utc, WallTime now,
                                                              bool display24Hour)
{
    QComboBox *list = City[size_t(row)];
    const TTimeZoneEntry *zone = SelectedZone(list, m_catalogue);
    return {CityTimeText(zone, utc, now, display24Hour, DisplayDayLightSavings->isChecked()),
            list->currentText()};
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
}
