// Start-up to the first tick, and the cost of one tick (six zone clocks included), of the main window.
#include "FakeTimeSource.h"
#include "platform/ZoneDatabase.h"
#include "shell/MainForm.h"
#include "shell/SmallDisplay.h"
#include "timezones/InternationalPage.h"
#include "timezones/PlanBar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPixmap>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The window as the program builds it: the system's zone database, a settings file (none
// yet), and the side files of the working directory (bench/run runs in data/).
struct Platform {
    explicit Platform(FakeTimeSource &clock) : zones(OpenSystemZoneSource(clock))
    {
        services.clock = &clock;
        services.zones = zones.get();
        services.settingsFile = settings.filePath(QStringLiteral("Meridane.ini"));
    }
    QTemporaryDir settings;
    std::unique_ptr<ZoneSource> zones;
    Services services;
};

// The main window and its small display on a fake clock, shown: the show handler has run
// the first tick.
FakeTimeSource noonOfTheBenchmarkDay()
{
    FakeTimeSource clock;
    clock.setLocal(QDate(2026, 12, 11), QTime(12, 0, 0));
    return clock;
}

struct ShownWindow {
    ShownWindow()
    {
        form.setSmallDisplay(&smallDisplay);
        form.show();
    }
    FakeTimeSource clock = noonOfTheBenchmarkDay();
    Platform platform{clock};
    TMainForm form{platform.services};
    TForm3 smallDisplay;
};
} // namespace

// Everything the program does between main() and the first tick's texts: frame, creation
// steps, the zone catalogue into six lists, the settings, and the first tick, which the show
// handler runs.
static void BM_StartupToFirstTick(benchmark::State &state)
{
    FakeTimeSource clock = noonOfTheBenchmarkDay();
    Platform platform(clock);
    for (auto _ : state) {
        TMainForm form(platform.services);
        TForm3 smallDisplay;
        form.setSmallDisplay(&smallDisplay);
        form.show();
        benchmark::DoNotOptimize(form.TimeDisp);
    }
}
BENCHMARK(BM_StartupToFirstTick)->Unit(benchmark::kMillisecond);

static void BM_Tick(benchmark::State &state)
{
    ShownWindow w;
    w.form.Display24Hour->setChecked(state.range(0) != 0);
    for (auto _ : state) {
        w.clock.advance(1000);
        w.form.Timer1Timer();
    }
}
BENCHMARK(BM_Tick)->Arg(0)->Arg(1)->ArgName("display24Hour")->Unit(benchmark::kMicrosecond);

// A tick while the zone clocks show a planned moment five hours on (planning:1), against the
// present (planning:0): the planned clocks stay as they are, the caption's distance follows.
static void BM_TickPlanning(benchmark::State &state)
{
    ShownWindow w;
    w.form.Display24Hour->setChecked(true);
    if (state.range(0) != 0)
        w.form.International->Planner->PlanTime->setValue(300);
    for (auto _ : state) {
        w.clock.advance(1000);
        w.form.Timer1Timer();
    }
}
BENCHMARK(BM_TickPlanning)->Arg(0)->Arg(1)->ArgName("planning")->Unit(benchmark::kMicrosecond);

namespace {
// Counts the paint events the window's widgets receive, so a figure says how much was drawn.
struct PaintCounter : QObject {
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    long paints = 0;
};
} // namespace

// One whole tick of the shown window, then the window drawn on screen (offscreen platform,
// so into its backing store), as the user pays for it once a second.
//  wholeWindow:1  the tick, then every widget of the window repainted (repaint()).
//  wholeWindow:0  the tick, then the event loop draws what the tick changed, as the program
//                 does by itself: only the widgets whose text or look changed.
// The "paints" counter is the number of widget paint events per tick.
static void BM_TickWithPainting(benchmark::State &state)
{
    ShownWindow w;
    FakeTimeSource &clock = w.clock;
    TMainForm &form = w.form;
    form.repaint();
    QCoreApplication::processEvents();
    const bool wholeWindow = state.range(0) != 0;
    PaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (auto _ : state) {
        clock.advance(1000);
        form.Timer1Timer();
        if (wholeWindow)
            form.repaint();
        QCoreApplication::processEvents();
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    state.counters["paints"] =
        benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickWithPainting)->Arg(1)->Arg(0)->ArgName("wholeWindow")->Unit(benchmark::kMicrosecond);

// The whole window rendered into an image of its own (QWidget::grab), the tick included:
// what a screenshot or a compositor's copy of every pixel costs.
static void BM_TickWithGrab(benchmark::State &state)
{
    ShownWindow w;
    FakeTimeSource &clock = w.clock;
    TMainForm &form = w.form;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        clock.advance(1000);
        form.Timer1Timer();
        QPixmap frame = form.grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_TickWithGrab)->Unit(benchmark::kMicrosecond);
