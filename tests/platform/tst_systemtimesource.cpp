#include "platform/SystemTimeSource.h"

#include <QFile>
#include <QTest>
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
} // namespace

class SystemTimeSourceTest : public QObject
{
    Q_OBJECT
private slots:
    void tickCountIsTimeSinceTheSystemStarted();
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

QTEST_GUILESS_MAIN(SystemTimeSourceTest)
#include "tst_systemtimesource.moc"
