// The zone database read ahead on a thread answers exactly as the database itself would.
#include "platform/PrefetchedZoneSource.h"

#include "base/Failure.h"

#include <QtTest>
#include <atomic>

namespace {
// Three zones, the second of which cannot be read; counts what it was asked.
class CountingZoneSource final : public ZoneSource
{
public:
    mutable std::atomic<int> keyNameCalls = 0;
    mutable std::atomic<int> readCalls = 0;
    bool keyNamesFail = false;

    QStringList keyNames() const override
    {
        ++keyNameCalls;
        if (keyNamesFail)
            throw Failure(QStringLiteral("no zone list"));
        return {QStringLiteral("Europe/Paris"), QStringLiteral("Broken/Zone"),
                QStringLiteral("Asia/Tokyo")};
    }
    ZoneRecord read(const QString &keyName) const override
    {
        ++readCalls;
        if (keyName == QStringLiteral("Broken/Zone"))
            throw Failure(QStringLiteral("unreadable ") + keyName);
        return {keyName, QStringLiteral("(UTC) ") + keyName, keyName.toUtf8()};
    }
};
} // namespace

class PrefetchedZonesTest : public QObject
{
    Q_OBJECT
private slots:
    void answersAsTheDatabaseDoes();
    void aFailedListFailsWhenAskedFor();
};

void PrefetchedZonesTest::answersAsTheDatabaseDoes()
{
    auto owned = std::make_unique<CountingZoneSource>();
    CountingZoneSource &database = *owned;
    PrefetchedZoneSource source(std::move(owned));

    const QStringList keys = source.keyNames();
    QCOMPARE(keys, database.keyNames());
    // Everything was read once, ahead of time.
    QCOMPARE(database.readCalls.load(), 3);

    const ZoneRecord paris = source.read(keys[0]);
    QCOMPARE(paris.keyName, QStringLiteral("Europe/Paris"));
    QCOMPARE(paris.display, QStringLiteral("(UTC) Europe/Paris"));
    QCOMPARE(paris.tzi, QByteArray("Europe/Paris"));
    // The zone that failed fails where it is read, with its own message, and the ones after
    // it are still there.
    try {
        source.read(keys[1]);
        QFAIL("the unreadable zone was read");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), QStringLiteral("unreadable Broken/Zone"));
    }
    QCOMPARE(source.read(keys[2]).keyName, QStringLiteral("Asia/Tokyo"));
    QCOMPARE(database.readCalls.load(), 3);

    // A second loading (another year, a changed database) reads the database afresh.
    const int listsBefore = database.keyNameCalls.load();
    source.keyNames();
    QCOMPARE(database.keyNameCalls.load(), listsBefore + 1);
    QCOMPARE(source.read(keys[0]).keyName, QStringLiteral("Europe/Paris"));
    QCOMPARE(database.readCalls.load(), 4);
}

void PrefetchedZonesTest::aFailedListFailsWhenAskedFor()
{
    auto owned = std::make_unique<CountingZoneSource>();
    owned->keyNamesFail = true;
    PrefetchedZoneSource source(std::move(owned));
    QVERIFY_THROWS_EXCEPTION(Failure, source.keyNames());
}

QTEST_GUILESS_MAIN(PrefetchedZonesTest)
#include "tst_prefetchedzones.moc"
