// The stopwatch's 10 ms tick: the counters alone, the whole tick of the page (the counter
// read, the carry and the display's new text), and that tick drawn as the shown page draws it.
#include "FakeTimeSource.h"
#include "pages/StopWatchPage.h"
#include "pages/StopwatchCounters.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <benchmark/benchmark.h>

static void BM_StopwatchCounters(benchmark::State &state)
{
    StopwatchCounters counters;
    quint32 now = 1;
    for (auto _ : state) {
        now += 10;
        counters.Tick(now);
        benchmark::DoNotOptimize(counters.Text());
    }
}
BENCHMARK(BM_StopwatchCounters)->Unit(benchmark::kNanosecond);

namespace {
// The page shown, its stopwatch running on a fake counter.
struct RunningPage {
    RunningPage() : page(clock)
    {
        page.resize(530, 230);
        page.show();
        page.StartClick();
    }
    ~RunningPage() { page.StopClick(); }
    void tick()
    {
        clock.ticks += 10;
        page.Timer2Timer();
    }
    FakeTimeSource clock;
    TStopWatchPage page;
};
} // namespace

static void BM_StopwatchPageTick(benchmark::State &state)
{
    RunningPage running;
    for (auto _ : state)
        running.tick();
}
BENCHMARK(BM_StopwatchPageTick)->Unit(benchmark::kMicrosecond);

namespace {
// What the page's widgets are asked to paint: paint events, and their pixels.
struct PaintCounter : QObject {
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
        }
        return false;
    }
    long paints = 0;
    qint64 pixels = 0;
};
} // namespace

// One tick of the running stopwatch on its shown page, drawn into the window's backing store
// (offscreen platform) by whatever way the page draws it: the "paints" and "pixels" counters
// say how much was repainted per tick.
static void BM_StopwatchPageTickDrawn(benchmark::State &state)
{
    RunningPage running;
    QCoreApplication::processEvents();
    PaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (auto _ : state) {
        running.tick();
        QCoreApplication::processEvents();
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    state.counters["paints"] =
        benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
    state.counters["pixels"] =
        benchmark::Counter(double(counter.pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StopwatchPageTickDrawn)->Unit(benchmark::kMicrosecond);
