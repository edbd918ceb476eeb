#pragma once

#include "base/ClockSetter.h"

#include <ctime>
#include <memory>

// Whether this process may set the clock itself (root, or the CAP_SYS_TIME capability).
bool ProcessMaySetClock();

// The program's setter: the clock directly when the process may set it, otherwise the
// desktop's time service on the system bus, which asks the user for authorisation.
std::unique_ptr<ClockSetter> MakeSystemClockSetter();

// An instant in milliseconds since 1970 as clock_settime takes it.
timespec InstantFromMs(qint64 msSince1970);
