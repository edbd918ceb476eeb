#include "nettime/ClockStep.h"

ClockStep DecideClockStepMs(qint64 stepMs, bool setPCClock, SynchOrigin origin,
                            bool serviceKeepsClock)
{
    if (!setPCClock)
        return ClockStep::Leave;
    if (serviceKeepsClock)
        return origin == SynchOrigin::User ? ClockStep::AskBesideService : ClockStep::MeasureOnly;
    constexpr qint64 limitMs = MaxUnaskedClockStep * 1000;
    if (stepMs >= -limitMs && stepMs <= limitMs)
        return ClockStep::Set;
    return origin == SynchOrigin::User ? ClockStep::Ask : ClockStep::Skip;
}
