// One Time Protocol exchange on loopback, an exchange that fails over through thirty
// servers that refuse, and one SNTP exchange with a small responder on loopback, each run
// end to end by the worker routine on this thread.
#include "FakeClockSetter.h"
#include "FakeTimeSource.h"
#include "SntpPackets.h"
#include "SntpServer.h"
#include "TimeProtocolServer.h"
#include "nettime/SntpQuery.h"
#include "nettime/SynchThread.h"
#include "nettime/TimeProtocolQuery.h"

#include <benchmark/benchmark.h>

namespace
{
// Counts what an exchange would show, and shows nothing.
class CountingEvents final : public SynchEvents
{
public:
    void status(const QString &) override { ++changes; }
    void begun() override { ++changes; }
    void selectHost(int) override { ++changes; }
    void succeeded(const QString &, const TimeReading &, ClockStep) override { ++successes; }
    void ended() override { ++changes; }
    long changes = 0;
    long successes = 0;
};
} // namespace

static void BM_ExchangeOnLoopback(benchmark::State &state)
{
    TimeProtocolServer server(TimeProtocolServer::Mode::Answer, 3155673600u);
    FakeTimeSource clock;
    FakeClockSetter setter;
    std::atomic<bool> setPCClock{true};
    const SynchContext context{clock, &setter, &setPCClock, nullptr};
    TimeProtocolQuery query(clock, server.port(), {}, nullptr);
    const SynchRequest request{{{QStringLiteral("127.0.0.1")}}, 0};
    const TimeQueries queries{{ServerProtocol::Time, &query}};
    CountingEvents events;
    for (auto _ : state)
        SynchThread(request, queries, context, events);
    if (events.successes != state.iterations())
        state.SkipWithError("an exchange did not succeed");
}
BENCHMARK(BM_ExchangeOnLoopback)->Unit(benchmark::kMicrosecond);

static void BM_FailOverThirtyRefusals(benchmark::State &state)
{
    RefusingPort refusing;
    FakeTimeSource clock;
    std::atomic<bool> setPCClock{false};
    const SynchContext context{clock, nullptr, &setPCClock, nullptr};
    TimeProtocolQuery query(clock, refusing.port(), {}, nullptr);
    const SynchRequest request{QList<ServerEntry>(30, {QStringLiteral("127.0.0.1")}), 0};
    const TimeQueries queries{{ServerProtocol::Time, &query}};
    CountingEvents events;
    for (auto _ : state)
        SynchThread(request, queries, context, events);
    if (events.successes != 0)
        state.SkipWithError("a refusing server answered");
}
BENCHMARK(BM_FailOverThirtyRefusals)->Unit(benchmark::kMicrosecond);

static void BM_SntpExchangeOnLoopback(benchmark::State &state)
{
    // Answers at once from a fixed instant, so the figure is the client's and the loopback's.
    const qint64 serverNs = 946684800LL * 1000000000;
    SntpServer server([serverNs](const QByteArray &request) {
        return QList<QByteArray>{EncodeSntpPacket(GoodReply(RequestTransmit(request), serverNs))};
    });
    FakeTimeSource clock;
    FakeClockSetter setter;
    std::atomic<bool> setPCClock{true};
    const SynchContext context{clock, &setter, &setPCClock, nullptr};
    SntpQuery query(clock, server.port(), {}, nullptr);
    const SynchRequest request{{{QStringLiteral("127.0.0.1"), ServerProtocol::Sntp}}, 0};
    const TimeQueries queries{{ServerProtocol::Sntp, &query}};
    CountingEvents events;
    for (auto _ : state)
        SynchThread(request, queries, context, events);
    if (events.successes != state.iterations())
        state.SkipWithError("an exchange did not succeed");
}
BENCHMARK(BM_SntpExchangeOnLoopback)->Unit(benchmark::kMicrosecond);
