// The stopwatch's 10 ms tick: the counters alone, and the whole tick of the page (the
// counter read, the carry and the display's new text).
#include "FakeTimeSource.h"
#include "pages/StopWatchPage.h"
#include "pages/StopwatchCounters.h"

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

static void BM_StopwatchPageTick(benchmark::State &state)
{
    FakeTimeSource clock;
    TStopWatchPage page(clock);
    page.resize(530, 230);
    page.show();
    page.StartClick();
    for (auto _ : state) {
        clock.ticks += 10;
        page.Timer2Timer();
    }
    page.StopClick();
}
BENCHMARK(BM_StopwatchPageTick)->Unit(benchmark::kMicrosecond);
