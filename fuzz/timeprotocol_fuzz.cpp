// A Time Protocol reply of any bytes and what an exchange does with it: the count it
// decodes, the reading against the PC clock, the decision to set the clock, the drift figure
// and the texts the window shows.
#include "FuzzCheck.h"
#include "base/TextLines.h"
#include "nettime/ClockStep.h"
#include "nettime/ExchangeTexts.h"
#include "nettime/TimeProtocolTexts.h"
#include "nettime/TimeProtocol.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A zone with daylight saving, so the local-time texts take both offsets.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const quint8 replySize = input.take<quint8>() % 9;
    const QByteArray reply = input.take(replySize).toByteArray();
    const quint32 ticksBefore = input.take<quint32>();
    const quint32 ticksAfter = input.take<quint32>();
    // The PC clock anywhere from 1970 to the year 4000 or so.
    const qint64 pc = qint64(input.take<quint64>() % (quint64(1) << 36));
    const quint8 flags = input.take<quint8>();
    DriftStatistics drift{input.take<float>(), input.take<qint32>()};
    // A name as the server list file gives it: its first line.
    const QString host = TextFileLines(input.rest()).value(0);

    const std::optional<quint32> count = DecodeTimeReply(reply);
    quint32 expected = 0;
    for (const char byte : reply)
        expected = expected << 8 | quint8(byte);
    FUZZ_CHECK(count.has_value() == (reply.size() == 4 && expected != 0));
    if (!count) {
        FUZZ_CHECK(!NoTimeText(host).isEmpty());
        return 0;
    }
    FUZZ_CHECK(*count == expected);

    const quint32 latency = HalfRoundTrip(ticksBefore, ticksAfter);
    FUZZ_CHECK(latency <= 0x7FFFFFFFu);
    const TimeReading reading = ReadServerTime(*count, latency, pc);
    // The era nearest the PC clock.
    FUZZ_CHECK(quint32(reading.serverSince1900) == *count);
    const qint64 distance = reading.serverSince1900 - (pc + SecondsFrom1900To1970);
    FUZZ_CHECK(distance >= -(qint64(1) << 31) && distance <= (qint64(1) << 31));
    FUZZ_CHECK(reading.correctTime ==
               reading.serverSince1900 - SecondsFrom1900To1970 + latency / 1000);
    const qint64 error = reading.correctTime - pc;
    FUZZ_CHECK(reading.error == std::clamp<qint64>(error, INT32_MIN, INT32_MAX));

    const bool setPCClock = flags & 1;
    const SynchOrigin origin = (flags & 2) ? SynchOrigin::User : SynchOrigin::Automatic;
    const ClockStep step = DecideClockStepMs(reading.errorMs, setPCClock, origin, false);
    if (!setPCClock)
        FUZZ_CHECK(step == ClockStep::Leave);
    else if (qAbs(error) <= MaxUnaskedClockStep)
        FUZZ_CHECK(step == ClockStep::Set);
    else
        FUZZ_CHECK(step == (origin == SynchOrigin::User ? ClockStep::Ask : ClockStep::Skip));

    AddDriftSampleMs(drift, reading.errorMs);
    FUZZ_CHECK(drift.NumberOfHits >= 1);

    const SynchResultTexts texts = MakeSynchResultTexts(host, reading, drift.AvgTimeErr);
    FUZZ_CHECK(texts.status.contains(host));
    FUZZ_CHECK(!texts.NetTime.isEmpty() && !texts.NetDate.isEmpty());
    if (step == ClockStep::Ask || step == ClockStep::Skip) {
        FUZZ_CHECK(LargeStepQuestionText(host, reading).contains(host));
        FUZZ_CHECK(!LargeStepSkippedText(host, reading).isEmpty());
        FUZZ_CHECK(!LargeStepDeclinedText(host, reading).isEmpty());
    }
    return 0;
}
