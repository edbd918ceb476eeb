#include "timezones/TrayToolTip.h"

#include "base/ClockLabelText.h"

QString TrayToolTipText(const QString &hint, const QList<TrayClockLine> &clocks)
{
    QString text = hint;
    for (const TrayClockLine &clock : clocks) {
        text += QLatin1Char('\n') + IsolatedClockName(clock.name) + QLatin1String(": ") +
                clock.time.trimmed();
        if (clock.day > 0)
            text += QLatin1String(", next day");
        else if (clock.day < 0)
            text += QLatin1String(", previous day");
    }
    return text;
}
