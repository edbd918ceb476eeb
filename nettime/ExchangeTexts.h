#pragma once

#include "base/ClockSetter.h"
#include "nettime/TimeReading.h"

#include <QString>

// The texts of an exchange whichever protocol asks: its start and results, a name that did
// not resolve, and what becomes of the clock. Names and error texts are arguments, never
// part of a format, and every text is as long as it needs to be: nothing a server or the
// host list holds can overflow or change a text's form.

// The name did not resolve, in plain words for the page; `winsockError` says how.
QString NameNotResolvedText(const QString &hostName, qint32 winsockError);

QString TimeFromText(const QString &hostName, qint64 secondsSince1970);

// An instant in the PC's local civil time, formatted with a C library time format in the
// C locale, so day and month names are English whatever the desktop's language. "%Z" is the
// zone abbreviation the C library gives for that instant (from TZ or the system's zone).
QString LocalTimeText(const char *format, qint64 secondsSince1970)
    __attribute__((format(strftime, 1, 0)));

// The result texts of a successful exchange, in the order they are shown.
struct SynchResultTexts {
    QString TimeDiff; // "%d Sec"
    QString AvgErr;   // "%2.3f Sec"
    QString Latency;  // "%d mSec"
    QString NetTime;  // "%H:%M:%S %Z"
    QString NetDate;  // "%A %B %d %Y"
    QString status;   // "Time from %s: %s"
    QString Details;  // SNTP only: offset, delay, stratum and reference id (SntpDetailsText)
};
SynchResultTexts MakeSynchResultTexts(const QString &hostName, const TimeReading &reading,
                                      float avgTimeErr);

// What the results of the last successful exchange are described as while later exchanges
// fail: "from the exchange at 00:48:08", the time as the Correct Time box gave it.
QString EarlierResultsText(qint64 secondsSince1970);

// A reply that would step the clock by more than MaxUnaskedClockStep: the question put
// before such a step is taken on the user's command, and the status bar's account of an
// exchange that left the clock because of it.
QString LargeStepQuestionText(const QString &hostName, const TimeReading &reading);
QString LargeStepSkippedText(const QString &hostName, const TimeReading &reading);
QString LargeStepDeclinedText(const QString &hostName, const TimeReading &reading);

// What the page says of the system's time service; empty when it does not keep the clock.
QString TimeServiceText(const TimeServiceState &state);

// The question before a step against the system's time service, and the status bar's
// account when the clock was left because of it.
QString ServiceStepQuestionText(const QString &hostName, const TimeReading &reading);
QString ServiceStepSkippedText(const QString &hostName, const TimeReading &reading);
QString ServiceStepDeclinedText(const QString &hostName, const TimeReading &reading);

// The PC's error as the page and the texts give it: milliseconds while they mean something
// next to the seconds ("2.503"), whole seconds when the protocol knows no finer ("2").
QString ErrorSecondsText(const TimeReading &reading);
// The same without its sign, for "... s ahead of the PC clock".
QString StepSizeText(const TimeReading &reading);
// Whether the PC is behind the server.
bool PcBehind(const TimeReading &reading);
