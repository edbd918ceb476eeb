#include "nettime/ExchangeTexts.h"

#include "base/CFormat.h"
#include "base/WinsockErrors.h"
#include "nettime/ClockStep.h"
#include "nettime/SntpTexts.h"

#include <ctime>
#include <locale.h>

namespace
{
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

QString serverTimeText(qint64 secondsSince1970)
{
    return LocalTimeText("%H:%M:%S  %a %b %d %Y %Z", secondsSince1970);
}

// Milliseconds while they mean something beside the seconds; a clock off by weeks is
// shown in whole seconds, as a protocol of whole seconds shows it.
constexpr qint64 largestErrorWithMs = 1000000000; // ms, about eleven and a half days

QString secondsText(const TimeReading &reading, bool magnitude)
{
    if (reading.knowsMilliseconds() && reading.errorMs > -largestErrorWithMs &&
        reading.errorMs < largestErrorWithMs) {
        const qint64 ms = magnitude && reading.errorMs < 0 ? -reading.errorMs : reading.errorMs;
        return cformat("%.3f", double(ms) / 1000.0);
    }
    const qint64 seconds = magnitude && reading.error < 0 ? -qint64(reading.error) : reading.error;
    return cformat("%lld", seconds);
}

const char *direction(const TimeReading &reading)
{
    return PcBehind(reading) ? "ahead of" : "behind";
}

// A count of seconds in the unit a reader grasps at once; the exact count stands beside it.
QString roughDuration(qint64 seconds)
{
    constexpr qint64 hour = 3600;
    constexpr qint64 day = 24 * hour;
    constexpr qint64 year = 365 * day + day / 4;
    if (seconds < 2 * hour)
        return cformat("about %lld minutes", (seconds + 30) / 60);
    if (seconds < 2 * day)
        return cformat("about %lld hours", (seconds + hour / 2) / hour);
    if (seconds < 2 * year)
        return cformat("about %lld days", (seconds + day / 2) / day);
    return cformat("about %lld years", (seconds + year / 2) / year);
}

QString serviceState(const TimeServiceState &state)
{
    if (state.ntp)
        return state.synchronised ? QStringLiteral("NTP on, synchronised")
                                  : QStringLiteral("NTP on, not yet synchronised");
    return QStringLiteral("synchronised by a time daemon");
}
} // namespace

QString NameNotResolvedText(const QString &hostName, qint32 winsockError)
{
    if (hostName.isEmpty())
        return QStringLiteral("No server is chosen: pick one in the list.");
    return cformat("The name %s did not resolve (%s): check its spelling in the server list, "
                   "and that this PC can reach a name server.",
                   Utf8(hostName).constData(), Utf8(WinsockErrorText(winsockError)).constData());
}

QString TimeFromText(const QString &hostName, qint64 secondsSince1970)
{
    return cformat("Time from %s: %s", Utf8(hostName).constData(),
                   Utf8(serverTimeText(secondsSince1970)).constData());
}

QString LocalTimeText(const char *format, qint64 secondsSince1970)
{
    const std::time_t t = std::time_t(secondsSince1970);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    char text[256];
    const locale_t locale = cLocale();
    if (!locale)
        return {};
    // The formats are the callers' literals, checked at each call through this function's
    // own format attribute.
    const size_t length = strftime_l(text, sizeof text, format, &tm, locale);
    return QString::fromLocal8Bit(text, qsizetype(length));
}

QString EarlierResultsText(qint64 secondsSince1970)
{
    return QStringLiteral("from the exchange at ") + LocalTimeText("%H:%M:%S", secondsSince1970);
}

SynchResultTexts MakeSynchResultTexts(const QString &hostName, const TimeReading &reading,
                                      float avgTimeErr)
{
    SynchResultTexts texts;
    texts.TimeDiff = cformat("%s Sec", Utf8(ErrorSecondsText(reading)).constData());
    texts.AvgErr = cformat("%2.3f Sec", double(avgTimeErr));
    // SNTP's round trip is known below the millisecond.
    texts.Latency = reading.sntp ? SntpLatencyText(*reading.sntp)
                                 : cformat("%d mSec", int(reading.latencyMs));
    texts.NetTime = LocalTimeText("%H:%M:%S %Z", reading.correctTime);
    texts.NetDate = LocalTimeText("%A %B %d %Y", reading.correctTime);
    texts.status = TimeFromText(hostName, reading.correctTime);
    texts.Details = SntpDetailsText(reading);
    if (!texts.Details.isEmpty())
        texts.status += cformat("  (SNTP: %s)", Utf8(texts.Details).constData());
    return texts;
}

QString LargeStepQuestionText(const QString &hostName, const TimeReading &reading)
{
    const qint64 seconds = reading.error < 0 ? -qint64(reading.error) : qint64(reading.error);
    return cformat("The time server %s gives %s, %s s (%s) %s the PC clock.\n\n"
                   "A step of more than %lld s is more often the server's fault than the "
                   "clock's. Set the PC clock to the server's time?",
                   Utf8(hostName).constData(),
                   Utf8(serverTimeText(reading.correctTime)).constData(),
                   Utf8(StepSizeText(reading)).constData(),
                   Utf8(roughDuration(seconds)).constData(), direction(reading),
                   MaxUnaskedClockStep);
}

QString LargeStepSkippedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (not set: the server's time is %s s %s the PC clock, more than %lld s)",
                   Utf8(StepSizeText(reading)).constData(), direction(reading),
                   MaxUnaskedClockStep);
}

QString LargeStepDeclinedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (not set: the step of %s s was declined)",
                   Utf8(StepSizeText(reading)).constData());
}

QString TimeServiceText(const TimeServiceState &state)
{
    if (!state.keepsClock())
        return {};
    return cformat("The system's time service keeps this clock (%s): Meridane measures, and "
                   "sets the clock only when you say so.",
                   Utf8(serviceState(state)).constData());
}

QString ServiceStepQuestionText(const QString &hostName, const TimeReading &reading)
{
    QString text = cformat(
        "The time server %s is %s s %s the PC clock.\n\n"
        "The system's time service keeps this clock: a step from here works against it, and "
        "it may step or slew the clock back.",
        Utf8(hostName).constData(), Utf8(StepSizeText(reading)).constData(), direction(reading));
    if (reading.error > MaxUnaskedClockStep || reading.error < -MaxUnaskedClockStep)
        text += cformat(" A step of more than %lld s is also more often the server's fault than "
                        "the clock's.",
                        MaxUnaskedClockStep);
    return text + QStringLiteral(" Set the PC clock to the server's time anyway?");
}

QString ServiceStepSkippedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (measured only: the system's time service keeps the clock; the server's "
                   "time is %s s %s the PC clock)",
                   Utf8(StepSizeText(reading)).constData(), direction(reading));
}

QString ServiceStepDeclinedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (not set: a step of %s s against the system's time service was declined)",
                   Utf8(StepSizeText(reading)).constData());
}

QString ErrorSecondsText(const TimeReading &reading)
{
    return secondsText(reading, false);
}

QString StepSizeText(const TimeReading &reading)
{
    return secondsText(reading, true);
}

bool PcBehind(const TimeReading &reading)
{
    return (reading.knowsMilliseconds() ? reading.errorMs : qint64(reading.error)) >= 0;
}
