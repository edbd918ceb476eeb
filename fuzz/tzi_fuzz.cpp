// A zone's "TZI" rule record of any bytes, and what the clocks do with it: the transition
// days of a year, the daylight test and the clock text of every minute it is asked for.
#include "FuzzCheck.h"
#include "base/Failure.h"
#include "base/TziRecord.h"
#include "timezones/CityTime.h"
#include "timezones/TimeZoneEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const quint16 year = input.take<quint16>();
    const quint32 secondOfDay = input.take<quint32>() % 86400u;
    const quint16 dayOfYear = input.take<quint16>();
    const quint8 flags = input.take<quint8>();
    const QByteArrayView bytes = input.rest();

    TziRecord record;
    try {
        record = ReadTzi(bytes);
        FUZZ_CHECK(bytes.size() <= TziMaxSize);
    } catch (const Failure &) {
        FUZZ_CHECK(bytes.size() > TziMaxSize);
        return 0;
    }
    if (bytes.size() < TziSize)
        FUZZ_CHECK(record == TziRecord{});
    else
        FUZZ_CHECK(TziBytes(record) == bytes.first(TziSize));
    FUZZ_CHECK(ReadTzi(TziBytes(record)) == record);

    TTimeZoneEntry zone;
    zone.Tzi = record;
    zone.SetTransitionYear(year);
    // A day the rule gives is a Sunday of the rule's month in that year.
    for (const WallTime day : {zone.DaylightStart, zone.StandardStart}) {
        if (day.isEmpty())
            continue;
        const QDate date = day.date();
        FUZZ_CHECK(date.year() == year && date.dayOfWeek() == Qt::Sunday);
    }

    const QTime utc = QTime(0, 0).addSecs(int(secondOfDay));
    const QDate newYear(year, 1, 1);
    const QDate today = newYear.isValid() ? newYear.addDays(dayOfYear % 366) : QDate(2000, 6, 15);
    const WallTime now = WallTime::of(today, utc);
    const QString text = CityTimeText(&zone, utc, now, flags & 1, flags & 2);
    // "hh:mm:ss", hours space-padded, and "am"/"pm" in the 12-hour form.
    FUZZ_CHECK(text.size() == ((flags & 1) ? 8 : 10));
    FUZZ_CHECK(text.mid(6, 2) == QString::asprintf("%02d", utc.second()));
    return 0;
}
