// The zone catalogue: loading it from the system's tz database, and the six city clocks
// of one tick.
#include "FakeTimeSource.h"
#include "platform/ZoneDatabase.h"
#include "platform/ZoneNameData.h"
#include "shell/SmallDisplay.h"
#include "timezones/CityTime.h"
#include "timezones/InternationalPage.h"
#include "timezones/TrayToolTip.h"
#include "timezones/ZoneFinder.h"
#include "timezones/ZoneSearch.h"

#include <QComboBox>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
FakeTimeSource ordinaryDay()
{
    FakeTimeSource clock;
    clock.setLocal(QDate(2026, 7, 15), QTime(12, 0, 0));
    return clock;
}

const char *const cities[] = {"America/New York", "Europe/London",       "Australia/Sydney",
                              "Asia/Kolkata",     "Australia/Lord Howe", "America/Sao Paulo"};
} // namespace

// Reading every zone of the database: the source alone, without lists.
static void BM_ReadZoneDatabase(benchmark::State &state)
{
    const FakeTimeSource clock = ordinaryDay();
    const TzDatabaseZoneSource source(clock, TzDatabaseZoneSource::SystemDirectory());
    qsizetype zones = 0;
    for (auto _ : state) {
        const QStringList names = source.keyNames();
        for (const QString &name : names)
            benchmark::DoNotOptimize(source.read(name));
        zones = names.size();
    }
    state.counters["zones"] = double(zones);
}
BENCHMARK(BM_ReadZoneDatabase)->Unit(benchmark::kMillisecond);

// What the show handler's LoadTimeZones costs: the whole database into the catalogue and
// the six lists, sorted.
static void BM_LoadTimeZones(benchmark::State &state)
{
    const FakeTimeSource clock = ordinaryDay();
    const TzDatabaseZoneSource source(clock, TzDatabaseZoneSource::SystemDirectory());
    TInternationalPage page;
    for (auto _ : state)
        page.LoadTimeZones(source, 2026);
    state.counters["zones"] = double(page.catalogue().size());
}
BENCHMARK(BM_LoadTimeZones)->Unit(benchmark::kMillisecond);

// The city clocks' share of one tick: the year check, then six clocks written to the page
// and the small display.
static void BM_SixCityClocks(benchmark::State &state)
{
    FakeTimeSource clock = ordinaryDay();
    const TzDatabaseZoneSource source(clock, TzDatabaseZoneSource::SystemDirectory());
    TInternationalPage page;
    TForm3 smallDisplay;
    page.LoadTimeZones(source, 2026);
    for (int row = 0; row < TInternationalPage::Cities; ++row)
        page.City[size_t(row)]->setCurrentIndex(
            page.City[size_t(row)]->findText(QLatin1String(cities[row])));
    const bool display24Hour = state.range(0) != 0;
    for (auto _ : state) {
        clock.advance(1000);
        const WallTime now = WallTime::of(clock.local);
        page.FollowYear(now);
        for (int row = 0; row < TInternationalPage::Cities; ++row) {
            const TInternationalPage::CityClock city =
                page.UpdateCityClock(row, clock.utc, now, display24Hour);
            smallDisplay.ShowCity(row, city.name, city.text);
        }
    }
}
BENCHMARK(BM_SixCityClocks)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("display24Hour")
    ->Unit(benchmark::kMicrosecond);

// One clock's text alone, without widgets.
static void BM_CityTimeText(benchmark::State &state)
{
    TTimeZoneEntry zone;
    zone.Tzi.Bias = -600;
    zone.Tzi.DaylightBias = -60;
    zone.Tzi.DaylightDate.wMonth = 10;
    zone.Tzi.DaylightDate.wDay = 1;
    zone.Tzi.StandardDate.wMonth = 4;
    zone.Tzi.StandardDate.wDay = 1;
    zone.SetTransitionYear(2026);
    QTime utc(0, 0, 0);
    const WallTime now = WallTime::of(QDate(2026, 1, 15), QTime(12, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CityTimeText(&zone, utc, now, false, true));
        utc = utc.addSecs(1);
    }
}
BENCHMARK(BM_CityTimeText)->Unit(benchmark::kNanosecond);

// The tray's hint of a tick: the short title and six labelled zone clocks, compared with the
// hint it replaces as the tray icon does before it sends one.
static void BM_TrayToolTip(benchmark::State &state)
{
    const QList<TrayClockLine> clocks = {
        {QStringLiteral("Office"), QStringLiteral(" 2:05:09pm"), 0},
        {QStringLiteral("America/New York"), QStringLiteral(" 9:05:09am"), 0},
        {QStringLiteral("Mum"), QStringLiteral("11:05:09pm"), 0},
        {QStringLiteral("Australia/Lord Howe"), QStringLiteral(" 1:05:09am"), 1},
        {QStringLiteral("Africa/Cairo"), QStringLiteral(" 4:05:09pm"), 0},
        {QStringLiteral("Asia/Kathmandu"), QStringLiteral(" 7:50:09pm"), 0},
    };
    QString previous;
    for (auto _ : state) {
        QString hint = TrayToolTipText(QStringLiteral("Meridane -  2:05:09"), clocks);
        benchmark::DoNotOptimize(hint == previous);
        previous = std::move(hint);
    }
}
BENCHMARK(BM_TrayToolTip)->Unit(benchmark::kNanosecond);

// The once-a-year work: every entry's transition dates for a new year.
static void BM_NewYearForTheWholeCatalogue(benchmark::State &state)
{
    const FakeTimeSource clock = ordinaryDay();
    const TzDatabaseZoneSource source(clock, TzDatabaseZoneSource::SystemDirectory());
    TInternationalPage page;
    page.LoadTimeZones(source, 2026);
    int year = 2026;
    for (auto _ : state)
        page.FollowYear(WallTime::of(QDate(++year, 1, 1)));
}
BENCHMARK(BM_NewYearForTheWholeCatalogue)->Unit(benchmark::kMicrosecond);

// ---- the zone lists' search ----------------------------------------------------------

namespace {
const char *const queries[] = {"mumbai", "new york", "IST", "a"};

// The whole catalogue's zones as the search knows them, in list order.
QList<SearchZone> catalogueZones(const TimeSource &clock)
{
    const TzDatabaseZoneSource source(clock, TzDatabaseZoneSource::SystemDirectory());
    QList<SearchZone> zones;
    for (const QString &key : source.keyNames())
        zones.append({QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')), key});
    return zones;
}
} // namespace

// What the first search reads: the tz tables and links, iso-codes, GeoNames' cities out of
// libgeonames, and every zone's abbreviations for the year.
static void BM_ReadZoneNames(benchmark::State &state)
{
    const FakeTimeSource clock = ordinaryDay();
    QStringList ids;
    for (const SearchZone &zone : catalogueZones(clock))
        ids << zone.id;
    const SystemZoneNameSource source(clock);
    qsizetype names = 0;
    for (auto _ : state)
        names = source.aliases(ids).size();
    state.counters["names"] = double(names);
}
BENCHMARK(BM_ReadZoneNames)->Unit(benchmark::kMillisecond);

// The first search of a run as the user meets it: the page's zones indexed, the other names
// read and folded, the query run and the results' offsets read.
static void BM_FirstSearch(benchmark::State &state)
{
    const FakeTimeSource clock = ordinaryDay();
    const TzDatabaseZoneSource source(clock, TzDatabaseZoneSource::SystemDirectory());
    const SystemZoneNameSource names(clock);
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<TInternationalPage>();
        page->LoadTimeZones(source, 2026);
        page->SetZoneSearch(&clock, &names);
        state.ResumeTiming();
        benchmark::DoNotOptimize(page->zoneFinder().Find(QStringLiteral("mumbai")));
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSearch)->Unit(benchmark::kMillisecond)->Iterations(10);

// One query over the whole catalogue and every name, as each keystroke runs it: the
// matching alone (TZoneSearch), arg = the query of `queries`.
static void BM_ZoneSearch(benchmark::State &state)
{
    const FakeTimeSource clock = ordinaryDay();
    const QList<SearchZone> zones = catalogueZones(clock);
    QStringList ids;
    for (const SearchZone &zone : zones)
        ids << zone.id;
    TZoneSearch search;
    search.SetZones(zones);
    search.AddAliases(SystemZoneNameSource(clock).aliases(ids));
    const QString query = QLatin1String(queries[state.range(0)]);
    qsizetype found = 0;
    for (auto _ : state)
        found = search.Find(query).size();
    state.SetLabel(queries[state.range(0)]);
    state.counters["found"] = double(found);
    state.counters["names"] = double(search.nameCount());
}
BENCHMARK(BM_ZoneSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A keystroke as the popup runs it once the names are read: the query, then each result's
// offsets read at the clock; arg as for BM_ZoneSearch, and 4 for the empty field (every zone).
static void BM_SearchWithOffsets(benchmark::State &state)
{
    const FakeTimeSource clock = ordinaryDay();
    const TzDatabaseZoneSource source(clock, TzDatabaseZoneSource::SystemDirectory());
    const SystemZoneNameSource names(clock);
    TInternationalPage page;
    page.LoadTimeZones(source, 2026);
    page.SetZoneSearch(&clock, &names);
    page.zoneFinder().Find(QStringLiteral("x")); // the names read before timing
    const QString query = state.range(0) < 4 ? QLatin1String(queries[state.range(0)]) : QString();
    qsizetype found = 0;
    for (auto _ : state)
        found = page.zoneFinder().Find(query).size();
    state.SetLabel(state.range(0) < 4 ? queries[state.range(0)] : "(empty)");
    state.counters["found"] = double(found);
}
BENCHMARK(BM_SearchWithOffsets)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
