#include "nettime/ClockStep.h"
#include "nettime/ExchangeTexts.h"
#include "nettime/SynchThread.h"
#include "nettime/TimeProtocol.h"
#include "nettime/TimeProtocolTexts.h"
#include "base/CFormat.h"

#include <QTest>
#include <cmath>
#include <ctime>
#include <limits>

namespace
{
constexpr qint64 era = qint64(1) << 32;
constexpr qint64 y2k = 946684800; // 2000-01-01 00:00:00 UTC
constexpr quint32 millennium = 3155673600u; // y2k as the server counts it
constexpr qint64 december2026 = 1797033600; // 2026-12-12 00:00:00 UTC

QByteArray replyOf(quint32 count)
{
    QByteArray reply(4, '\0');
    for (int i = 0; i < 4; ++i)
        reply[i] = char(count >> (24 - 8 * i));
    return reply;
}

void setZone(const char *tz)
{
    qputenv("TZ", tz);
    tzset();
}
} // namespace

// The arithmetic and the texts of one exchange, without a network.
class TimeProtocolTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { setZone("UTC0"); }
    void cleanupTestCase() { qunsetenv("TZ"); }

    void decodesOnlyFourNonZeroBytes_data();
    void decodesOnlyFourNonZeroBytes();
    void latencyIsHalfTheRoundTripAcrossTheWrap_data();
    void latencyIsHalfTheRoundTripAcrossTheWrap();
    void wholeSecondsOfLatencyCorrectTheTime_data();
    void wholeSecondsOfLatencyCorrectTheTime();
    void errorIsPositiveWhenThePcIsBehind_data();
    void errorIsPositiveWhenThePcIsBehind();
    void countIsReadInTheEraNearestThePcClock_data();
    void countIsReadInTheEraNearestThePcClock();
    void driftIsTheMeanOfTheErrorsMeasured();
    void storedDriftContinues_data();
    void storedDriftContinues();
    void driftStartsAfreshFromStatisticsThatCannotBeDivided_data();
    void driftStartsAfreshFromStatisticsThatCannotBeDivided();
    void nextServerGoesDownTheListAndNeverWraps_data();
    void nextServerGoesDownTheListAndNeverWraps();
    void largeStepsWaitForTheUser_data();
    void largeStepsWaitForTheUser();
    void largeStepTextsOfTheAllOnesReply();
    void largeStepTextsGiveSizeAndDirection_data();
    void largeStepTextsGiveSizeAndDirection();
    void resultTextsOfTheMillenniumReply();
    void resultTextsFollowTheLocalZone();
    void resultTextsAfter2036();
    void namesAndNumbersAreArgumentsNotFormats();
};

void TimeProtocolTest::decodesOnlyFourNonZeroBytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("counts");
    QTest::addColumn<quint32>("value");

    QTest::newRow("the millennium") << QByteArray::fromHex("BC17C200") << true << 3155673600u;
    QTest::newRow("most significant first") << QByteArray::fromHex("00000001") << true << 1u;
    QTest::newRow("the largest count") << QByteArray::fromHex("FFFFFFFF") << true << 0xFFFFFFFFu;
    QTest::newRow("four zeros") << QByteArray::fromHex("00000000") << false << 0u;
    QTest::newRow("three bytes") << QByteArray::fromHex("BC17C2") << false << 0u;
    QTest::newRow("nothing") << QByteArray() << false << 0u;
    QTest::newRow("five bytes") << QByteArray::fromHex("BC17C20001") << false << 0u;
}

void TimeProtocolTest::decodesOnlyFourNonZeroBytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, counts);
    QFETCH(quint32, value);
    const std::optional<quint32> decoded = DecodeTimeReply(reply);
    QCOMPARE(decoded.has_value(), counts);
    if (counts)
        QCOMPARE(*decoded, value);
}

void TimeProtocolTest::latencyIsHalfTheRoundTripAcrossTheWrap_data()
{
    QTest::addColumn<quint32>("before");
    QTest::addColumn<quint32>("after");
    QTest::addColumn<quint32>("latency");

    QTest::newRow("2500 ms") << 1000u << 3500u << 1250u;
    QTest::newRow("1999 ms, rounded down") << 0u << 1999u << 999u;
    QTest::newRow("instant") << 77u << 77u << 0u;
    QTest::newRow("across the wrap") << 0xFFFFFC18u << 1500u << 1250u; // 1000 before, 1500 after
}

void TimeProtocolTest::latencyIsHalfTheRoundTripAcrossTheWrap()
{
    QFETCH(quint32, before);
    QFETCH(quint32, after);
    QFETCH(quint32, latency);
    QCOMPARE(HalfRoundTrip(before, after), latency);
}

void TimeProtocolTest::wholeSecondsOfLatencyCorrectTheTime_data()
{
    QTest::addColumn<quint32>("latency");
    QTest::addColumn<qint64>("correctTime");

    QTest::newRow("none") << 0u << y2k;
    QTest::newRow("999 ms adds nothing") << 999u << y2k;
    QTest::newRow("1000 ms adds a second") << 1000u << y2k + 1;
    QTest::newRow("1250 ms adds a second") << 1250u << y2k + 1;
    QTest::newRow("2999 ms adds two") << 2999u << y2k + 2;
}

void TimeProtocolTest::wholeSecondsOfLatencyCorrectTheTime()
{
    QFETCH(quint32, latency);
    QFETCH(qint64, correctTime);
    const TimeReading reading = ReadServerTime(3155673600u, latency, y2k);
    QCOMPARE(reading.correctTime, correctTime);
    QCOMPARE(reading.serverSince1900, qint64(3155673600u)); // the moon's instant is uncorrected
    QCOMPARE(reading.latencyMs, latency);
}

void TimeProtocolTest::errorIsPositiveWhenThePcIsBehind_data()
{
    QTest::addColumn<qint64>("pc");
    QTest::addColumn<quint32>("latency");
    QTest::addColumn<qint32>("error");

    QTest::newRow("3 s slow") << y2k - 3 << 0u << 3;
    QTest::newRow("3 s fast") << y2k + 3 << 0u << -3;
    QTest::newRow("right") << y2k << 0u << 0;
    QTest::newRow("right, reply a second late") << y2k + 1 << 1000u << 0;
}

void TimeProtocolTest::errorIsPositiveWhenThePcIsBehind()
{
    QFETCH(qint64, pc);
    QFETCH(quint32, latency);
    QFETCH(qint32, error);
    QCOMPARE(ReadServerTime(3155673600u, latency, pc).error, error);
}

void TimeProtocolTest::countIsReadInTheEraNearestThePcClock_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<qint64>("pcSince1970");
    QTest::addColumn<qint64>("since1900");

    const qint64 wrap1970 = era - SecondsFrom1900To1970; // 2036-02-07 06:28:16 UTC
    QTest::newRow("2000") << 3155673600u << y2k << qint64(3155673600u);
    QTest::newRow("last second of the first era") << 0xFFFFFFFFu << wrap1970 - 1 << era - 1;
    QTest::newRow("just after the wrap") << 5u << wrap1970 + 3 << era + 5;
    QTest::newRow("reply before the wrap, PC just after")
        << 0xFFFFFFF0u << wrap1970 + 10 << era - 16;
    QTest::newRow("reply after the wrap, PC just before") << 10u << wrap1970 - 10 << era + 10;
    QTest::newRow("2040") << quint32(2208988800LL + 2212185600LL - era) << qint64(2212185600)
                          << 2208988800LL + 2212185600LL;
    QTest::newRow("PC reset to 1970, server in 2024")
        << quint32(3913056000u) << qint64(0) << qint64(3913056000u);
}

void TimeProtocolTest::countIsReadInTheEraNearestThePcClock()
{
    QFETCH(quint32, count);
    QFETCH(qint64, pcSince1970);
    QFETCH(qint64, since1900);
    QCOMPARE(ServerSecondsSince1900(count, pcSince1970), since1900);
    QCOMPARE(ReadServerTime(count, 0, pcSince1970).correctTime, since1900 - SecondsFrom1900To1970);
}

void TimeProtocolTest::driftIsTheMeanOfTheErrorsMeasured()
{
    DriftStatistics drift; // fresh settings: no error yet, a count of 1
    AddDriftSampleMs(drift, 6000);
    QCOMPARE(drift.NumberOfHits, 2);
    QCOMPARE(cformat("%2.3f Sec", double(drift.AvgTimeErr)), QStringLiteral("6.000 Sec"));
    AddDriftSampleMs(drift, 3000);
    QCOMPARE(drift.NumberOfHits, 3);
    QCOMPARE(cformat("%2.3f Sec", double(drift.AvgTimeErr)), QStringLiteral("4.500 Sec"));
    AddDriftSampleMs(drift, -4000);
    QCOMPARE(drift.NumberOfHits, 4);
    QCOMPARE(cformat("%2.3f Sec", double(drift.AvgTimeErr)), QStringLiteral("1.667 Sec"));

    // A server steadily 5.25 s ahead gives 5.25 every time, never less.
    DriftStatistics steady;
    for (int i = 0; i < 3; ++i) {
        AddDriftSampleMs(steady, 5250);
        QCOMPARE(cformat("%2.3f Sec", double(steady.AvgTimeErr)), QStringLiteral("5.250 Sec"));
    }
    QCOMPARE(steady.NumberOfHits, 4);
}

void TimeProtocolTest::storedDriftContinues_data()
{
    QTest::addColumn<float>("figure");
    QTest::addColumn<qint32>("hits");
    QTest::addColumn<float>("newFigure");

    // A stored mean of 4 errors (count 5) weighs four times the new one.
    QTest::newRow("mean of four, then 6") << 1.0f << 5 << 2.0f;
    QTest::newRow("negative mean") << -2.5f << 3 << 1.0f / 3.0f;
    // Its first error: the stored figure counts for nothing.
    QTest::newRow("count 1 ignores a figure") << 9.0f << 1 << 6.0f;
    QTest::newRow("long history barely moves")
        << 0.5f << 1000001 << float((0.5 * 1000000 + 6) / 1000001);
}

void TimeProtocolTest::storedDriftContinues()
{
    QFETCH(float, figure);
    QFETCH(qint32, hits);
    QFETCH(float, newFigure);
    DriftStatistics drift{figure, hits};
    AddDriftSampleMs(drift, 6000);
    QCOMPARE(drift.AvgTimeErr, newFigure);
    QCOMPARE(drift.NumberOfHits, hits + 1);
}

void TimeProtocolTest::driftStartsAfreshFromStatisticsThatCannotBeDivided_data()
{
    QTest::addColumn<float>("figure");
    QTest::addColumn<qint32>("hits");
    QTest::addColumn<float>("newFigure");
    QTest::addColumn<qint32>("newHits");

    // A stored count below 1 holds no errors to continue from.
    QTest::newRow("count 0") << 4.0f << 0 << 6.0f << 2;
    QTest::newRow("count -1") << 5.0f << -1 << 6.0f << 2;
    QTest::newRow("count below -1") << 5.0f << -7 << 6.0f << 2;
    QTest::newRow("count at its limit") << 5.0f << std::numeric_limits<qint32>::max() << 6.0f << 2;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 4 << 6.0f << 2;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 4 << 6.0f << 2;
}

void TimeProtocolTest::driftStartsAfreshFromStatisticsThatCannotBeDivided()
{
    QFETCH(float, figure);
    QFETCH(qint32, hits);
    QFETCH(float, newFigure);
    QFETCH(qint32, newHits);
    DriftStatistics drift{figure, hits};
    AddDriftSampleMs(drift, 6000);
    QCOMPARE(drift.AvgTimeErr, newFigure);
    QCOMPARE(drift.NumberOfHits, newHits);
}

void TimeProtocolTest::nextServerGoesDownTheListAndNeverWraps_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("tryNext");
    QTest::addColumn<int>("select");

    QTest::newRow("tenth of thirty") << 9 << 30 << true << 10;
    QTest::newRow("last of thirty gives up on the first") << 29 << 30 << false << 0;
    QTest::newRow("no selection starts at the first") << -1 << 30 << true << 0;
    QTest::newRow("only entry") << 0 << 1 << false << 0;
    QTest::newRow("empty list") << -1 << 0 << false << -1;
}

void TimeProtocolTest::nextServerGoesDownTheListAndNeverWraps()
{
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(bool, tryNext);
    QFETCH(int, select);
    const NextServerStep step = NextServer(selected, count);
    QCOMPARE(step.tryNext, tryNext);
    QCOMPARE(step.select, select);
}

void TimeProtocolTest::largeStepsWaitForTheUser_data()
{
    QTest::addColumn<qint64>("pc");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("setPCClock");
    QTest::addColumn<SynchOrigin>("origin");
    QTest::addColumn<int>("step"); // a ClockStep, or -1 for a reply that carries no time

    const auto user = SynchOrigin::User;
    const auto automatic = SynchOrigin::Automatic;
    const auto set = int(ClockStep::Set);
    const auto ask = int(ClockStep::Ask);
    const auto skip = int(ClockStep::Skip);
    const auto leave = int(ClockStep::Leave);
    const QByteArray right = replyOf(millennium);

    QTest::newRow("right") << y2k << right << true << automatic << set;
    QTest::newRow("999 s behind the server") << y2k - 999 << right << true << user << set;
    QTest::newRow("1000 s behind: the limit") << y2k - 1000 << right << true << automatic << set;
    QTest::newRow("1001 s behind, asked for") << y2k - 1001 << right << true << user << ask;
    QTest::newRow("1001 s behind, automatic") << y2k - 1001 << right << true << automatic << skip;
    QTest::newRow("999 s ahead of the server") << y2k + 999 << right << true << automatic << set;
    QTest::newRow("1000 s ahead: the limit") << y2k + 1000 << right << true << user << set;
    QTest::newRow("1001 s ahead, asked for") << y2k + 1001 << right << true << user << ask;
    QTest::newRow("1001 s ahead, automatic") << y2k + 1001 << right << true << automatic << skip;
    QTest::newRow("four 0xFF bytes, asked for")
        << december2026 << QByteArray(4, '\xFF') << true << user << ask;
    QTest::newRow("four 0xFF bytes, automatic")
        << december2026 << QByteArray(4, '\xFF') << true << automatic << skip;
    QTest::newRow("large step, clock not to be set")
        << december2026 << QByteArray(4, '\xFF') << false << user << leave;
    QTest::newRow("small step, clock not to be set") << y2k - 3 << right << false << user << leave;
    QTest::newRow("four zero bytes") << december2026 << replyOf(0) << true << user << -1;
}

void TimeProtocolTest::largeStepsWaitForTheUser()
{
    QFETCH(qint64, pc);
    QFETCH(QByteArray, reply);
    QFETCH(bool, setPCClock);
    QFETCH(SynchOrigin, origin);
    QFETCH(int, step);
    const std::optional<quint32> count = DecodeTimeReply(reply);
    if (!count) {
        QCOMPARE(-1, step);
        return;
    }
    const TimeReading reading = ReadServerTime(*count, 0, pc);
    QCOMPARE(int(DecideClockStepMs(reading.errorMs, setPCClock, origin, false)), step);
}

void TimeProtocolTest::largeStepTextsOfTheAllOnesReply()
{
    const TimeReading reading = ReadServerTime(0xFFFFFFFFu, 0, december2026);
    QCOMPARE(reading.correctTime, 2085978495); // 2036-02-07 06:28:15 UTC
    const QString host = QStringLiteral("time.example");
    QCOMPARE(LargeStepQuestionText(host, reading),
             QStringLiteral("The time server time.example gives 06:28:15  Thu Feb 07 2036 UTC, "
                            "288944895 s (about 9 years) ahead of the PC clock.\n\n"
                            "A step of more than 1000 s is more often the server's fault than "
                            "the clock's. Set the PC clock to the server's time?"));
    QCOMPARE(LargeStepSkippedText(host, reading),
             QStringLiteral("Time from time.example: 06:28:15  Thu Feb 07 2036 UTC  (not set: "
                            "the server's time is 288944895 s ahead of the PC clock, more than "
                            "1000 s)"));
    QCOMPARE(LargeStepDeclinedText(host, reading),
             QStringLiteral("Time from time.example: 06:28:15  Thu Feb 07 2036 UTC  (not set: "
                            "the step of 288944895 s was declined)"));
}

void TimeProtocolTest::largeStepTextsGiveSizeAndDirection_data()
{
    QTest::addColumn<qint64>("pc");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("skipped");

    QTest::newRow("just over the limit, PC fast")
        << y2k + 1001 << "1001 s (about 17 minutes) behind the PC clock"
        << "is 1001 s behind the PC clock, more than 1000 s)";
    QTest::newRow("hours") << y2k - 5 * 3600 - 1799 << "19799 s (about 5 hours) ahead of"
                           << "is 19799 s ahead of";
    QTest::newRow("days") << y2k + 3 * 86400 + 43199 << "302399 s (about 3 days) behind"
                          << "is 302399 s behind";
}

void TimeProtocolTest::largeStepTextsGiveSizeAndDirection()
{
    QFETCH(qint64, pc);
    QFETCH(QString, question);
    QFETCH(QString, skipped);
    const TimeReading reading = ReadServerTime(millennium, 0, pc);
    const QString asked = LargeStepQuestionText(QStringLiteral("h"), reading);
    QVERIFY2(asked.contains(QStringLiteral("gives 00:00:00  Sat Jan 01 2000 UTC, ") + question),
             qPrintable(asked));
    const QString status = LargeStepSkippedText(QStringLiteral("h"), reading);
    QVERIFY2(status.contains(skipped), qPrintable(status));
}

void TimeProtocolTest::resultTextsOfTheMillenniumReply()
{
    const TimeReading reading = ReadServerTime(3155673600u, 1250, y2k - 4);
    const SynchResultTexts texts =
        MakeSynchResultTexts(QStringLiteral("time.example"), reading, 1.5f);
    QCOMPARE(texts.NetTime, QStringLiteral("00:00:01 UTC"));
    QCOMPARE(texts.NetDate, QStringLiteral("Saturday January 01 2000"));
    QCOMPARE(texts.Latency, QStringLiteral("1250 mSec"));
    QCOMPARE(texts.TimeDiff, QStringLiteral("5 Sec"));
    QCOMPARE(texts.AvgErr, QStringLiteral("1.500 Sec"));
    QCOMPARE(texts.status, QStringLiteral("Time from time.example: 00:00:01  Sat Jan 01 2000 UTC"));
}

void TimeProtocolTest::resultTextsFollowTheLocalZone()
{
    setZone("EST5EDT,M3.2.0,M11.1.0");
    const TimeReading winter = ReadServerTime(3155673600u, 0, y2k);
    const SynchResultTexts texts = MakeSynchResultTexts(QStringLiteral("h"), winter, 0.0f);
    QCOMPARE(texts.NetTime, QStringLiteral("19:00:00 EST"));
    QCOMPARE(texts.NetDate, QStringLiteral("Friday December 31 1999"));
    QCOMPARE(texts.status, QStringLiteral("Time from h: 19:00:00  Fri Dec 31 1999 EST"));

    const qint64 summer = 962409600; // 2000-07-01 00:00:00 UTC
    QCOMPARE(LocalTimeText("%H:%M:%S %Z", summer), QStringLiteral("20:00:00 EDT"));
}

void TimeProtocolTest::resultTextsAfter2036()
{
    // 2040-02-07 00:00:00 UTC: the count has wrapped, the texts must not go back to 1904.
    const qint64 instant = 2212185600;
    const quint32 count = quint32(instant + SecondsFrom1900To1970 - era);
    const TimeReading reading = ReadServerTime(count, 0, instant - 2);
    QCOMPARE(reading.error, 2);
    const SynchResultTexts texts = MakeSynchResultTexts(QStringLiteral("h"), reading, 0.0f);
    QCOMPARE(texts.NetDate, QStringLiteral("Tuesday February 07 2040"));
    QCOMPARE(texts.NetTime, QStringLiteral("00:00:00 UTC"));
}

void TimeProtocolTest::namesAndNumbersAreArgumentsNotFormats()
{
    // Whatever the host file holds is shown as it is, whole, however long.
    const QString hostile = QStringLiteral("%s%n%d%%") + QString(300, QLatin1Char('x'));
    QCOMPARE(ResolveFailedText(hostile, 11001),
             QStringLiteral("Unable to resolve host name ") + hostile +
                 QStringLiteral(" Winsock code #11001 host not found"));
    QCOMPARE(NoTimeText(hostile),
             QStringLiteral("Time from ") + hostile + QStringLiteral(" didn't come in.."));
    QCOMPARE(SocketFailedText(10061),
             QStringLiteral("Socket call failed Winsock code #10061 conn refused by host"));
    QCOMPARE(SocketFailedText(-3), QStringLiteral("Socket call failed UnDoc'd Winsock code #-3"));
    QCOMPARE(RecvFailedText(10060), QStringLiteral("Recv 10060; service probably not running"));
    const QString latin1 = QString::fromLatin1("caf\xe9.example");
    QCOMPARE(NoTimeText(latin1),
             QStringLiteral("Time from ") + latin1 + QStringLiteral(" didn't come in.."));
}

QTEST_APPLESS_MAIN(TimeProtocolTest)
#include "tst_timeprotocol.moc"
