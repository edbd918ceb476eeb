#include "platform/SystemTimeSource.h"

#include <QFile>
#include <QTest>
#include <ctime>
#include <optional>

namespace
{
// Milliseconds since the system started, suspended time included, as the kernel tells
// everyone in /proc/uptime (to the hundredth of a second).
std::optional<qint64> uptimeMs()
{
    QFile file(QStringLiteral("/proc/uptime"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray first = file.readAll().split(' ').value(0);
    bool ok = false;
    const double seconds = first.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(seconds * 1000.0 + 0.5);
}

// TZ as the test asks for, and back as it was when the test ends.
class ZoneVariable
{
public:
    ZoneVariable() : m_was(qEnvironmentVariableIsSet("TZ")), m_value(qgetenv("TZ")) {}
    ~ZoneVariable()
    {
        if (m_was)
            qputenv("TZ", m_value);
        else
            qunsetenv("TZ");
        tzset();
    }
    static void set(const QByteArray &value) // empty: unset
    {
        if (value.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", value);
        tzset();
    }

private:
    bool m_was;
    QByteArray m_value;
};

// The wall clock the C library gives for the reading's instant.
QString LibraryWallClock(const ClockReading &reading)
{
    return reading.utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString WallClock(const QDateTime &local)
{
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
} // namespace

class SystemTimeSourceTest : public QObject
{
    Q_OBJECT
private slots:
    void tickCountIsTimeSinceTheSystemStarted();
    void localTimeIsTheLibrarys_data();
    void localTimeIsTheLibrarys();
    void localTimeFollowsAChangedZone();
};

// The stopwatch counts with this counter: it must go on while the machine sleeps, so it is
// the time since boot (which the kernel's uptime includes), not a monotonic clock that
// stops during a suspend. On a machine that has been suspended the two differ by the time
// it slept; the reading must stay with the uptime, within the uptime's own resolution.
void SystemTimeSourceTest::tickCountIsTimeSinceTheSystemStarted()
{
    SystemTimeSource clock;
    const std::optional<qint64> before = uptimeMs();
    const quint32 ticks = clock.tickCount();
    const std::optional<qint64> after = uptimeMs();
    if (!before || !after)
        QSKIP("/proc/uptime is not readable here");
    // Compared modulo 2^32, as the counter wraps.
    const qint32 sinceBefore = qint32(ticks - quint32(*before));
    const qint32 untilAfter = qint32(quint32(*after) - ticks);
    QVERIFY2(sinceBefore >= -10 && untilAfter >= -10,
             qPrintable(QStringLiteral("uptime %1..%2 ms, counter %3 ms")
                            .arg(*before).arg(*after).arg(ticks)));
}

void SystemTimeSourceTest::localTimeIsTheLibrarys_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("TZ unset: the zone of /etc/localtime") << QByteArray();
    QTest::newRow("a zone's name") << QByteArray("Australia/Lord_Howe");
    QTest::newRow("a name after a colon") << QByteArray(":Asia/Kathmandu");
    QTest::newRow("a POSIX rule") << QByteArray("CET-1CEST,M3.5.0/2,M4.1.6/3");
}

// However the zone is given, the local reading is the wall clock the C library tells for
// the same instant: the tick, the triggers and every text take it from there.
void SystemTimeSourceTest::localTimeIsTheLibrarys()
{
    QFETCH(QByteArray, tz);
    ZoneVariable restore;
    ZoneVariable::set(tz);
    SystemTimeSource clock;
    for (int i = 0; i < 3; ++i) {
        const ClockReading reading = clock.now();
        QCOMPARE(WallClock(reading.local), LibraryWallClock(reading));
        QCOMPARE(reading.local, reading.utc); // one instant
    }
}

// After the zone changed, readings follow the new zone, also when the old one was read once
// and kept.
void SystemTimeSourceTest::localTimeFollowsAChangedZone()
{
    ZoneVariable restore;
    ZoneVariable::set({});
    SystemTimeSource clock;
    (void)clock.now();
    ZoneVariable::set("Asia/Kathmandu"); // +05:45, unlike any zone a machine here is set to
    clock.zoneChanged();
    const ClockReading reading = clock.now();
    QCOMPARE(WallClock(reading.local), LibraryWallClock(reading));
    QCOMPARE(reading.local.offsetFromUtc(), 5 * 3600 + 45 * 60);
}

QTEST_GUILESS_MAIN(SystemTimeSourceTest)
#include "tst_systemtimesource.moc"
