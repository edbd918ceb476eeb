#include "nettime/SynchThread.h"

#include "base/Cancellation.h"
#include "base/ListSelection.h"
#include "base/TimeSource.h"

NextServerStep NextServer(int selected, int count)
{
    if (selected < -1)
        selected = -1;
    if (selected + 1 < count)
        return {true, selected + 1};
    return {false, count > 0 ? 0 : -1};
}

void SynchThread(const SynchRequest &request, const TimeQueries &queries,
                 const SynchContext &context, SynchEvents &events)
{
    const int count = int(request.servers.size());
    int selected = PositionInList(request.selected, count);
    const QueryStatus status = [&events](const QString &text) { events.status(text); };

    events.status(QStringLiteral("Resolving host address"));
    events.begun();

    for (;;) {
        const ServerEntry server = selected >= 0 ? request.servers.at(selected) : ServerEntry{};
        TimeQuery *query = queries.value(server.protocol, queries.value(ServerProtocol::Time));
        const QueryOutcome outcome = query->ask(server.host, status);
        if (outcome.kind == QueryOutcome::Kind::Cancelled ||
            (context.cancel && context.cancel->isRaised()))
            return;

        if (outcome.kind == QueryOutcome::Kind::Failed) {
            events.status(outcome.failure.status);
            events.failure(outcome.failure.note);
            if (outcome.failure.endsRun)
                break;
            const NextServerStep step = NextServer(selected, count);
            selected = step.select;
            events.selectHost(selected);
            if (step.tryNext)
                continue;
            break;
        }

        const TimeReading &reading = outcome.reading;
        const TimeServiceState service =
            context.clockSetter ? context.clockSetter->timeService() : TimeServiceState{};
        events.timeService(service);
        const bool maySetClock =
            context.clockSetter && context.setPCClock && context.setPCClock->load();
        const ClockStep step = DecideClockStepMs(reading.errorMs, maySetClock, request.origin,
                                                 service.keepsClock());
        // The offset holds for the clock as it reads now, a moment after the reply.
        if (step == ClockStep::Set)
            context.clockSetter->setClockMs(TrueTimeMs(reading, context.clock.utcNowNs()));
        events.succeeded(server.host, reading, step);
        break;
    }
    events.ended();
}
