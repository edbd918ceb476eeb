#include "pages/MoonPhase.h"

#include <QTest>

namespace
{
constexpr quint32 ReferenceNewMoon = 3082158199u;
constexpr quint32 PhaseLength = 318930u;
constexpr quint32 SynodicMonth = 2551443u;

QDateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}
} // namespace

class MoonPhaseTest : public QObject
{
    Q_OBJECT
private slots:
    void knownInstants_data();
    void knownInstants();
    void everyBoundaryChangesThePicture();
    void extremesStayInRange_data();
    void extremesStayInRange();
    void secondsSince1900_data();
    void secondsSince1900();
    void pictureName();
};

void MoonPhaseTest::knownInstants_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("index");

    QTest::newRow("reference new moon")
        << Utc(1997, 9, 2, 3, 3, 19) << ReferenceNewMoon << qint64(0) << 0;
    QTest::newRow("last second of phase 0")
        << Utc(1997, 9, 5, 19, 38, 48) << 3082477128u << qint64(318929) << 0;
    QTest::newRow("first second of phase 1")
        << Utc(1997, 9, 5, 19, 38, 49) << 3082477129u << qint64(318930) << 1;
    QTest::newRow("1999-01-01") << Utc(1999, 1, 1) << 3124137600u << qint64(1156313) << 3;
    QTest::newRow("2000-01-01") << Utc(2000, 1, 1) << 3155673600u << qint64(2074997) << 6;
    // Before the reference the cycle counts backwards from it.
    QTest::newRow("second before the reference")
        << Utc(1997, 9, 2, 3, 3, 18) << ReferenceNewMoon - 1 << qint64(2551442) << 7;
    QTest::newRow("1996-01-01") << Utc(1996, 1, 1) << 3029443200u << qint64(865304) << 2;
}

void MoonPhaseTest::knownInstants()
{
    QFETCH(QDateTime, utc);
    QFETCH(quint32, seconds);

    QCOMPARE(SecondsSince1900(utc), seconds);
    QTEST(MoonCyclePosition(seconds), "position");
    QTEST(MoonPhaseIndex(seconds), "index");
}

void MoonPhaseTest::everyBoundaryChangesThePicture()
{
    // Checked in the reference cycle and in ones before and after it.
    for (const qint64 cycleStart :
         {qint64(ReferenceNewMoon), qint64(ReferenceNewMoon) + 40 * qint64(SynodicMonth),
          qint64(ReferenceNewMoon) - 400 * qint64(SynodicMonth)}) {
        const auto at = [cycleStart](qint64 offset) { return quint32(cycleStart + offset); };
        QCOMPARE(MoonCyclePosition(at(0)), qint64(0));
        for (int k = 1; k <= 7; ++k) {
            QCOMPARE(MoonPhaseIndex(at(qint64(k) * PhaseLength - 1)), k - 1);
            QCOMPARE(MoonPhaseIndex(at(qint64(k) * PhaseLength)), k);
        }
        // The three seconds left over after 8 * 318930 stay with the last picture.
        for (qint64 offset = 8 * qint64(PhaseLength) - 1; offset < SynodicMonth; ++offset)
            QCOMPARE(MoonPhaseIndex(at(offset)), 7);
        QCOMPARE(MoonCyclePosition(at(SynodicMonth - 1)), qint64(SynodicMonth - 1));
        QCOMPARE(MoonCyclePosition(at(SynodicMonth)), qint64(0));
        QCOMPARE(MoonPhaseIndex(at(SynodicMonth)), 0);
    }
}

void MoonPhaseTest::extremesStayInRange_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<qint64>("position");

    QTest::newRow("0") << 0u << qint64(2536388);
    QTest::newRow("0xFFFFFFFF") << 0xFFFFFFFFu << qint64(873671);
}

void MoonPhaseTest::extremesStayInRange()
{
    QFETCH(quint32, seconds);

    QTEST(MoonCyclePosition(seconds), "position");
    const int index = MoonPhaseIndex(seconds);
    QVERIFY(index >= 0 && index <= 7);
}

void MoonPhaseTest::secondsSince1900_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<quint32>("seconds");

    QTest::newRow("1970-01-01") << Utc(1970, 1, 1) << 2208988800u;
    QTest::newRow("1900-01-01") << Utc(1900, 1, 1) << 0u;
    QTest::newRow("last second before the wrap") << Utc(2036, 2, 7, 6, 28, 15) << 0xFFFFFFFFu;
    QTest::newRow("wraps in 2036") << Utc(2036, 2, 7, 6, 28, 16) << 0u;
    // The same instant written in another zone counts the same.
    QTest::newRow("offset zone") << QDateTime(QDate(1999, 1, 1), QTime(2, 0), Qt::OffsetFromUTC,
                                              7200)
                                 << 3124137600u;
}

void MoonPhaseTest::secondsSince1900()
{
    QFETCH(QDateTime, utc);
    QTEST(SecondsSince1900(utc), "seconds");
}

void MoonPhaseTest::pictureName()
{
    QCOMPARE(MoonPictureName(0), QStringLiteral("MOON0.bmp"));
    QCOMPARE(MoonPictureName(7), QStringLiteral("MOON7.bmp"));
    QCOMPARE(MoonPictureName(MoonPhaseIndex(3155673600u)), QStringLiteral("MOON6.bmp"));
}

QTEST_APPLESS_MAIN(MoonPhaseTest)
#include "tst_moonphase.moc"
