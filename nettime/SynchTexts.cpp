#include "nettime/SynchTexts.h"

#include "nettime/SntpTexts.h"

#include "base/WinsockErrors.h"
#include "base/CFormat.h"

#include <ctime>
#include <locale.h>

namespace
{
QByteArray bytes(const QString &text)
{
    return text.toUtf8();
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

QString serverTimeText(qint64 secondsSince1970)
{
    return LocalTimeText("%H:%M:%S  %a %b %d %Y %Z", secondsSince1970);
}

qint64 stepSize(const TimeReading &reading)
{
    return reading.error < 0 ? -qint64(reading.error) : qint64(reading.error);
}

const char *stepDirection(const TimeReading &reading)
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
} // namespace

QString ResolveFailedText(const QString &hostName, qint32 winsockError)
{
    return cformat("Unable to resolve host name %s %s", bytes(hostName).constData(),
                   bytes(WinsockErrorText(winsockError)).constData());
}

QString SocketFailedText(qint32 winsockError)
{
    return cformat("Socket call failed %s", bytes(WinsockErrorText(winsockError)).constData());
}

QString RecvFailedText(qint32 winsockError)
{
    return cformat("Recv %d; service probably not running", winsockError);
}

QString NoTimeText(const QString &hostName)
{
    return cformat("Time from %s didn't come in..", bytes(hostName).constData());
}

QString TimeFromText(const QString &hostName, qint64 secondsSince1970)
{
    return cformat("Time from %s: %s", bytes(hostName).constData(),
                   bytes(serverTimeText(secondsSince1970)).constData());
}

QString LargeStepQuestionText(const QString &hostName, const TimeReading &reading)
{
    return cformat("The time server %s gives %s, %s s (%s) %s the PC clock.\n\n"
                   "A step of more than %lld s is more often the server's fault than the "
                   "clock's. Set the PC clock to the server's time?",
                   bytes(hostName).constData(),
                   bytes(serverTimeText(reading.correctTime)).constData(),
                   bytes(StepSizeText(reading)).constData(),
                   bytes(roughDuration(stepSize(reading))).constData(), stepDirection(reading),
                   MaxUnaskedClockStep);
}

QString LargeStepSkippedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (not set: the server's time is %s s %s the PC clock, more than %lld s)",
                   bytes(StepSizeText(reading)).constData(), stepDirection(reading),
                   MaxUnaskedClockStep);
}

QString LargeStepDeclinedText(const QString &hostName, const TimeReading &reading)
{
    return TimeFromText(hostName, reading.correctTime) +
           cformat("  (not set: the step of %s s was declined)",
                   bytes(StepSizeText(reading)).constData());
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

SynchResultTexts MakeSynchResultTexts(const QString &hostName, const TimeReading &reading,
                                      float avgTimeErr)
{
    SynchResultTexts texts;
    texts.TimeDiff = cformat("%s Sec", bytes(ErrorSecondsText(reading)).constData());
    texts.AvgErr = cformat("%2.3f Sec", double(avgTimeErr));
    if (reading.sntp)
        texts.Latency = cformat("%.1f mSec", double(qMax<qint64>(reading.sntp->delayNs, 0)) / 2e6);
    else
        texts.Latency = cformat("%d mSec", int(reading.latencyMs));
    texts.NetTime = LocalTimeText("%H:%M:%S %Z", reading.correctTime);
    texts.NetDate = LocalTimeText("%A %B %d %Y", reading.correctTime);
    texts.status = TimeFromText(hostName, reading.correctTime);
    if (reading.sntp)
        texts.status += cformat("  (SNTP: %s)", bytes(SntpDetailsText(reading)).constData());
    texts.Details = SntpDetailsText(reading);
    return texts;
}
