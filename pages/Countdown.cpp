#include "pages/Countdown.h"

#include "base/CFormat.h"

CountdownFields ComputeCountdown(QDate date, QTime time)
{
    CountdownFields fields;
    fields.years = 1999 - date.year();
    fields.months = 12 - date.month();
    fields.days = 31 - date.day();
    fields.hours = 23 - time.hour();
    fields.minutes = 59 - time.minute();
    fields.seconds = 60 - time.second();
    return fields;
}

bool CountdownFinished(const CountdownFields &fields)
{
    return fields.years < 0;
}

CountdownTexts MakeCountdownTexts(const CountdownFields &f)
{
    CountdownTexts texts;
    if (CountdownFinished(f)) {
        texts.heading = QString::fromLatin1(CountdownFinishedHeading);
        texts.monthCountDown = QStringLiteral("Y2K is here");
        // The finished count, in the same format as the running one.
        texts.countDown = cformat("%2d Hours %2d Minutes %2d Seconds", 0, 0, 0);
        return texts;
    }
    texts.heading = QString::fromLatin1(CountdownRunningHeading);
    if (f.years != 0)
        texts.monthCountDown = cformat("%2d Years %2d Months  %2d Days", f.years, f.months, f.days);
    else if (f.months != 0)
        texts.monthCountDown = cformat("%2d Months  %2d Days", f.months, f.days);
    else
        texts.monthCountDown = cformat("%2d Days", f.days);
    texts.countDown = cformat("%2d Hours %2d Minutes %2d Seconds", f.hours, f.minutes, f.seconds);
    return texts;
}
