/*
 * Tests the SNTP client's arithmetic as pure functions, with no network involved. Each test builds
 * an `SntpPacket`, usually by starting from `GoodReply` and changing one field, then encodes it
 * and passes the bytes to `ReadSntpReply` along with the stamp the request carried and the PC's
 * send and arrival times. A good result then goes through `SntpTimeReading` and the text
 * functions, so one set of timestamps can be traced from the wire to the words shown.
 * Kiss-o'-Death handling is checked through `AdviceForKiss`, `RateHoldMs` and `KissMemory`, driven
 * by a 32-bit millisecond counter that the test makes wrap.
 */
#include "SntpPackets.h"
#include "nettime/KissOfDeath.h"
#include "nettime/Sntp.h"
#include "nettime/ExchangeTexts.h"
#include "nettime/SntpTexts.h"
#include "nettime/TimeProtocolTexts.h"
#include "nettime/TimeProtocol.h"

#include <QSet>
#include <QTest>

namespace
{
// Every time in these tests is a signed count of nanoseconds since 1970, so `ms` and `s` are just
// scale factors on that count.
constexpr qint64 ns = 1;
constexpr qint64 ms = 1000000 * ns;
constexpr qint64 s = 1000 * ms;
// 2036-02-07 06:28:16 UTC: NTP's seconds count wraps to zero.
constexpr qint64 rollOver = 2085978496 * s;
// 2026-12-12 12:00:00 UTC, the PC clock of most rows.
constexpr qint64 pc = 1797076800 * s;

// Every refusal and notice text must contain this name, which is checked in
// everyRefusalHasWordsOfItsOwn.
const QString host = QStringLiteral("ntp.example");

// Encodes a packet and then forces its length to `size`: a value below 48 gives a truncated
// datagram, and a value above 48 appends zero bytes after the header.
QByteArray encoded(const SntpPacket &packet, int size = SntpPacketSize)
{
    QByteArray bytes = EncodeSntpPacket(packet);
    // Resizing pads with zeros when growing and cuts bytes when shrinking, so 47 and 68 both come
    // from the same good packet.
    bytes.resize(size, '\0');
    return bytes;
}
} // namespace

// The SNTP client's arithmetic: the request, the timestamps and their era, the checks a
// reply must pass, the figures of a good one, the memory of Kiss-o'-Death replies and the
// rule for stepping the clock.
class SntpTest : public QObject
{
    Q_OBJECT
private slots:
    void requestIsAVersion4ClientPacket();
    void timestampsConvertBothWays_data();
    void timestampsConvertBothWays();
    void eraIsTheOneNearestThePcClock_data();
    void eraIsTheOneNearestThePcClock();
    void repliesAreRefusedEachForItsReason_data();
    void repliesAreRefusedEachForItsReason();
    void goodReplyGivesOffsetAndDelay_data();
    void goodReplyGivesOffsetAndDelay();
    void readingRoundsToTheMillisecond();
    void referenceIdsReadAsNtpToolsShowThem_data();
    void referenceIdsReadAsNtpToolsShowThem();
    void kissCodesAdvise_data();
    void kissCodesAdvise();
    void kissMemoryHoldsServersOff();
    void everyRefusalHasWordsOfItsOwn();
    void figuresReadLikeAnNtpTool();
};

void SntpTest::requestIsAVersion4ClientPacket()
{
    const QByteArray request = MakeSntpRequest(0x0123456789ABCDEFull);
    QCOMPARE(request.size(), 48);
    // The first byte packs leap (2 bits), version (3 bits) and mode (3 bits): 0x23 is 00 100 011
    // in binary.
    QCOMPARE(quint8(request[0]), quint8(0x23)); // leap 0, version 4, mode 3
    QCOMPARE(request.mid(1, 39), QByteArray(39, '\0'));
    QCOMPARE(request.mid(40), QByteArray::fromHex("0123456789abcdef"));
    QCOMPARE(RequestTransmit(request), 0x0123456789ABCDEFull);

    // The nonce changes what a spoofer would have to guess, and nothing the PC clock resolves.
    const NtpTimestamp stamp = NtpFromUnixNs(pc + 123 * ms);
    const NtpTimestamp nonce = WithNonce(stamp, 0xBEEF);
    // The nonce replaces the low 16 bits of the fraction, which is about 65536 × 0.233 ns, or
    // roughly 15.3 µs. That is why the bound on the next line is 16 µs.
    QCOMPARE(nonce & 0xFFFF, NtpTimestamp(0xBEEF));
    QVERIFY(qAbs(UnixNsFromNtp(nonce, pc) - (pc + 123 * ms)) < 16 * 1000 * ns);
}

void SntpTest::timestampsConvertBothWays_data()
{
    QTest::addColumn<qint64>("unixNs");
    QTest::addColumn<quint64>("ntp");

    // The row's name says 0x83AA7E80 is the NTP seconds count of the 1970 epoch. Each row below
    // shifts only the fraction or the era from there.
    QTest::newRow("1970") << qint64(0) << 0x83AA7E8000000000ull;
    QTest::newRow("half a second") << 500 * ms << 0x83AA7E8080000000ull;
    // Negative times borrow a second: −0.25 s becomes the previous second plus a fraction of
    // 0xC0000000, which is 0.75 of 2^32.
    QTest::newRow("a quarter before 1970") << -250 * ms << 0x83AA7E7FC0000000ull;
    QTest::newRow("last half second of era 0") << rollOver - 500 * ms << 0xFFFFFFFF80000000ull;
    // At the roll-over the whole 64-bit stamp is zero again, so only the PC time passed as the
    // second argument tells era 1 apart from 1900.
    QTest::newRow("first instant of era 1") << rollOver << 0x0000000000000000ull;
    QTest::newRow("era 1, a quarter in") << rollOver + 250 * ms << 0x0000000040000000ull;
}

void SntpTest::timestampsConvertBothWays()
{
    QFETCH(qint64, unixNs);
    QFETCH(quint64, ntp);
    QCOMPARE(NtpFromUnixNs(unixNs), NtpTimestamp(ntp));
    // The input time itself serves as the PC clock here, so the era picked is always the one the
    // row means.
    QCOMPARE(UnixNsFromNtp(ntp, unixNs), unixNs);
    // A nanosecond is below the fraction's 0.23 ns step only by rounding: it comes back.
    QCOMPARE(UnixNsFromNtp(NtpFromUnixNs(unixNs + 1), unixNs), unixNs + 1);
}

void SntpTest::eraIsTheOneNearestThePcClock_data()
{
    QTest::addColumn<quint64>("stamp");
    QTest::addColumn<qint64>("pcNs");
    QTest::addColumn<qint64>("unixNs");

    // A seconds count of 5 is 11 s from a PC that is 6 s before the roll-over, but about 136 years
    // from that PC in era 0. So the nearer era 1 is chosen.
    QTest::newRow("server past the roll-over, PC just before")
        << 0x0000000500000000ull << rollOver - 6 * s << rollOver + 5 * s;
    QTest::newRow("server just before the roll-over, PC past it")
        << 0xFFFFFFF000000000ull << rollOver + 4 * s << rollOver - 16 * s;
    QTest::newRow("era 0 read from 2026") << 0xFFFFFFF000000000ull << pc << rollOver - 16 * s;
    // 1900 + 5 s is a century from 2026, the same count in era 1 only nine years.
    QTest::newRow("small count from 2026 is era 1") << 0x0000000500000000ull << pc
                                                    << rollOver + 5 * s;
    // A PC clock at zero also works: the 1970 stamp is read in era 0 and gives exactly 0 ns.
    QTest::newRow("PC in 1970, server too") << 0x83AA7E8000000000ull << qint64(0) << qint64(0);
}

void SntpTest::eraIsTheOneNearestThePcClock()
{
    QFETCH(quint64, stamp);
    QFETCH(qint64, pcNs);
    QFETCH(qint64, unixNs);
    QCOMPARE(UnixNsFromNtp(stamp, pcNs), unixNs);
}

void SntpTest::repliesAreRefusedEachForItsReason_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<SntpRefusal>("refusal");

    // Every row is read against a request stamped at `pc` and answered at `pc + 2 ms`; see the
    // check of offset and delay in repliesAreRefusedEachForItsReason.
    const NtpTimestamp sent = NtpFromUnixNs(pc);
    const SntpPacket good = GoodReply(sent, pc);
    const auto with = [&good](auto change) {
        SntpPacket p = good;
        change(p);
        return encoded(p);
    };
    // A genuine kiss echoes our originate stamp but also sets leap 3 and transmit 0. Since these
    // rows still expect KissOfDeath, the kiss check must come before the Unsynchronised and
    // NoTransmitTime checks.
    const auto kiss = [&](const char(&code)[5]) {
        return with([&code](SntpPacket &p) {
            p.stratum = 0;
            p.leap = 3;
            p.referenceId = FourLetters(code);
            p.transmit = 0;
        });
    };

    QTest::newRow("good") << encoded(good) << SntpRefusal::None;
    QTest::newRow("version 3 is read") << with([](SntpPacket &p) { p.version = 3; })
                                       << SntpRefusal::None;
    QTest::newRow("leap second announced") << with([](SntpPacket &p) { p.leap = 1; })
                                           << SntpRefusal::None;
    QTest::newRow("stratum 15") << with([](SntpPacket &p) { p.stratum = 15; })
                                << SntpRefusal::None;
    // 68 bytes is the 48-byte header plus 20 zero bytes. Anything after the header is ignored, not
    // refused.
    QTest::newRow("extension fields after the header") << encoded(good, 68) << SntpRefusal::None;
    QTest::newRow("47 bytes") << encoded(good, 47) << SntpRefusal::Short;
    QTest::newRow("empty datagram") << QByteArray() << SntpRefusal::Short;
    QTest::newRow("mode 3: a client's packet") << with([](SntpPacket &p) { p.mode = 3; })
                                               << SntpRefusal::Mode;
    QTest::newRow("mode 5: broadcast") << with([](SntpPacket &p) { p.mode = 5; })
                                       << SntpRefusal::Mode;
    QTest::newRow("version 2") << with([](SntpPacket &p) { p.version = 2; })
                               << SntpRefusal::Version;
    QTest::newRow("version 5") << with([](SntpPacket &p) { p.version = 5; })
                               << SntpRefusal::Version;
    // Originate must match the sent stamp exactly: an error of one fraction step, about 0.23 ns,
    // is refused.
    QTest::newRow("originate one fraction off")
        << with([sent](SntpPacket &p) { p.originate = sent + 1; }) << SntpRefusal::NotOurRequest;
    QTest::newRow("originate zero") << with([](SntpPacket &p) { p.originate = 0; })
                                    << SntpRefusal::NotOurRequest;
    QTest::newRow("Kiss-o'-Death RATE") << kiss("RATE") << SntpRefusal::KissOfDeath;
    QTest::newRow("Kiss-o'-Death DENY") << kiss("DENY") << SntpRefusal::KissOfDeath;
    QTest::newRow("Kiss-o'-Death RSTR") << kiss("RSTR") << SntpRefusal::KissOfDeath;
    // A kiss that does not name our request could come from anyone: it silences nothing.
    SntpPacket forged = good;
    forged.stratum = 0;
    forged.referenceId = FourLetters("DENY");
    // Flipping one bit of the echoed stamp makes this kiss fail the originate check first. So
    // NotOurRequest wins over KissOfDeath, and no server gets held off.
    forged.originate = sent ^ 0x10000;
    QTest::newRow("forged kiss") << encoded(forged) << SntpRefusal::NotOurRequest;
    // Leap 3 alone is refused as unsynchronised. It is only accepted inside a kiss, whose stratum
    // 0 is checked earlier.
    QTest::newRow("leap indicator 3") << with([](SntpPacket &p) { p.leap = 3; })
                                      << SntpRefusal::Unsynchronised;
    QTest::newRow("stratum 16") << with([](SntpPacket &p) { p.stratum = 16; })
                                << SntpRefusal::Unsynchronised;
    QTest::newRow("transmit zero") << with([](SntpPacket &p) { p.transmit = 0; })
                                   << SntpRefusal::NoTransmitTime;
}

void SntpTest::repliesAreRefusedEachForItsReason()
{
    QFETCH(QByteArray, reply);
    QFETCH(SntpRefusal, refusal);
    // Arguments are the bytes, the stamp our request carried, and the PC's send time t1 and
    // arrival time t4.
    const SntpResult result = ReadSntpReply(reply, NtpFromUnixNs(pc), pc, pc + 2 * ms);
    QCOMPARE(result.refusal, refusal);
    if (refusal == SntpRefusal::None) {
        // With t2 = t3 = pc, t1 = pc and t4 = pc + 2 ms, the offset is ((t2 − t1) + (t3 − t4)) / 2
        // = (0 − 2 ms) / 2 = −1 ms. The delay is (t4 − t1) − (t3 − t2) = 2 ms.
        QCOMPARE(result.measurement.offsetNs, -1 * ms);
        QCOMPARE(result.measurement.delayNs, 2 * ms);
    }
}

void SntpTest::goodReplyGivesOffsetAndDelay_data()
{
    QTest::addColumn<qint64>("t1");
    QTest::addColumn<qint64>("t2");
    QTest::addColumn<qint64>("t3");
    QTest::addColumn<qint64>("t4");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("delay");

    // The server's clock 2.5 s ahead, 10 ms each way, 1 ms spent in the server.
    QTest::newRow("PC behind") << pc << pc + 2510 * ms << pc + 2511 * ms << pc + 21 * ms
                               << 2500 * ms << 20 * ms;
    // Offset: (−1245 + (−1245 − 10)) / 2 = −1250 ms. Delay: 10 − 0 = 10 ms.
    QTest::newRow("PC ahead") << pc << pc - 1245 * ms << pc - 1245 * ms << pc + 10 * ms
                              << -1250 * ms << 10 * ms;
    // Offset: (30 + (30 − 40)) / 2 = 10 ms, even though the true split of the 40 ms delay is
    // unknown.
    QTest::newRow("asymmetric paths count half") << pc << pc + 30 * ms << pc + 30 * ms
                                                 << pc + 40 * ms << 10 * ms << 40 * ms;
    // Sub-millisecond offsets survive the arithmetic whole: 123456 ns comes back within 1 ns.
    QTest::newRow("below a millisecond") << pc << pc + 123456 * ns << pc + 123456 * ns << pc
                                         << 123456 * ns << 0 * ns;
    // The server reads 06:28:16.490 in era 1 while the PC is still in era 0.
    QTest::newRow("across the 2036 roll-over")
        << rollOver - 10 * ms << rollOver + 490 * ms << rollOver + 490 * ms << rollOver - 10 * ms
        << 500 * ms << 0 * ns;
    // A whole day behind is still an ordinary reply: no size of offset is refused.
    QTest::newRow("server a day behind") << pc << pc - 86400 * s << pc - 86400 * s << pc
                                         << -86400 * s << 0 * ns;
}

void SntpTest::goodReplyGivesOffsetAndDelay()
{
    QFETCH(qint64, t1);
    QFETCH(qint64, t2);
    QFETCH(qint64, t3);
    QFETCH(qint64, t4);
    QFETCH(qint64, offset);
    QFETCH(qint64, delay);
    const NtpTimestamp sent = NtpFromUnixNs(t1);
    // `GoodReply`'s second argument is the server's transmit time t3, which `serverNs` is checked
    // against below. The receive time t2 is overwritten on the next line.
    SntpPacket reply = GoodReply(sent, t3);
    reply.receive = NtpFromUnixNs(t2);
    const SntpResult result = ReadSntpReply(EncodeSntpPacket(reply), sent, t1, t4);
    QCOMPARE(result.refusal, SntpRefusal::None);
    // The fraction's step is 0.23 ns: a nanosecond either way is rounding, not arithmetic.
    QVERIFY2(qAbs(result.measurement.offsetNs - offset) <= 1,
             qPrintable(QString::number(result.measurement.offsetNs)));
    QVERIFY2(qAbs(result.measurement.delayNs - delay) <= 1,
             qPrintable(QString::number(result.measurement.delayNs)));
    QVERIFY(qAbs(result.measurement.serverNs - t3) <= 1);
    // The corrected time is the arrival time t4 moved by the offset, not the server's transmit
    // time.
    QCOMPARE(result.measurement.correctNs, t4 + result.measurement.offsetNs);
}

void SntpTest::readingRoundsToTheMillisecond()
{
    // 2.5004 s ahead, 0.7 ms round trip, server at stratum 3 behind 10.1.2.3.
    const NtpTimestamp sent = NtpFromUnixNs(pc);
    SntpPacket reply = GoodReply(sent, pc + 2500750 * 1000LL);
    reply.receive = NtpFromUnixNs(pc + 2500050 * 1000LL);
    reply.stratum = 3;
    reply.referenceId = 0x0A010203;
    const SntpResult result = ReadSntpReply(EncodeSntpPacket(reply), sent, pc, pc + 1400 * 1000LL);
    QCOMPARE(result.refusal, SntpRefusal::None);
    const TimeReading reading = SntpTimeReading(result);
    QVERIFY(reading.sntp);
    // Offset: (2500.050 + (2500.750 − 1.4)) / 2 = 2499.7 ms. Delay: 1.4 − 0.7 = 0.7 ms.
    QCOMPARE(reading.sntp->offsetNs, 2499700 * 1000LL);
    QCOMPARE(reading.sntp->delayNs, 700 * 1000LL);
    QCOMPARE(reading.sntp->stratum, 3);
    // At stratum 3 the reference id is shown as an IPv4 address.
    QCOMPARE(reading.sntp->referenceId, QStringLiteral("10.1.2.3"));
    QCOMPARE(reading.errorMs, qint64(2500)); // 2499.7 ms
    QCOMPARE(reading.error, 3);      // 2.5 s, halves away from zero
    QCOMPARE(reading.latencyMs, 0u); // 0.35 ms
    // 1.4 ms + 2499.7 ms = 2501.1 ms, which gives +2501 ms, or +2 whole seconds on the next line.
    QCOMPARE(reading.correctTimeMs, pc / ms + 2501); // 1.4 ms + 2499.7 ms
    QCOMPARE(reading.correctTime, pc / s + 2);
    // The seconds since 1900 are the whole-second time plus `SecondsFrom1900To1970`.
    QCOMPARE(reading.serverSince1900, pc / s + 2 + SecondsFrom1900To1970);

    // Negative offsets round the same way, away from zero.
    SntpPacket behind = GoodReply(sent, pc - 1500 * ms);
    const TimeReading slow = SntpTimeReading(ReadSntpReply(EncodeSntpPacket(behind), sent, pc, pc));
    QCOMPARE(slow.errorMs, qint64(-1500));
    QCOMPARE(slow.error, -2);
    QCOMPARE(slow.correctTimeMs, pc / ms - 1500);
    QCOMPARE(slow.correctTime, pc / s - 2);
}

void SntpTest::referenceIdsReadAsNtpToolsShowThem_data()
{
    QTest::addColumn<quint32>("referenceId");
    QTest::addColumn<int>("stratum");
    QTest::addColumn<QString>("text");

    // At strata 0 and 1 the id is four letters with trailing zero bytes dropped. From stratum 2
    // on, the same 32 bits are read as an IPv4 address.
    QTest::newRow("GPS, padded with a zero") << 0x47505300u << 1 << "GPS";
    QTest::newRow("PPS") << FourLetters("PPS\0") << 1 << "PPS";
    QTest::newRow("chrony's local clock") << 0x7F7F0101u << 8 << "127.127.1.1";
    QTest::newRow("upstream server") << 0xC0000201u << 2 << "192.0.2.1";
    QTest::newRow("kiss code") << FourLetters("RATE") << 0 << "RATE";
    // A byte that is not printable is replaced by '?', so the text always keeps one character per
    // byte.
    QTest::newRow("control bytes shown as ?") << 0x52015445u << 1 << "R?TE";
}

void SntpTest::referenceIdsReadAsNtpToolsShowThem()
{
    QFETCH(quint32, referenceId);
    QFETCH(int, stratum);
    QFETCH(QString, text);
    QCOMPARE(ReferenceIdText(referenceId, stratum), text);
}

void SntpTest::kissCodesAdvise_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<KissAdvice>("advice");
    QTest::newRow("DENY") << "DENY" << KissAdvice::StopAsking;
    QTest::newRow("RSTR") << "RSTR" << KissAdvice::StopAsking;
    QTest::newRow("RATE") << "RATE" << KissAdvice::BackOff;
    QTest::newRow("INIT") << "INIT" << KissAdvice::TryLater;
    QTest::newRow("unknown") << "XYZ?" << KissAdvice::TryLater;
    // Codes are matched exactly, and anything unmatched, including a lower-case code, only means
    // try later.
    QTest::newRow("case matters") << "deny" << KissAdvice::TryLater;
}

void SntpTest::kissCodesAdvise()
{
    QFETCH(QString, code);
    QFETCH(KissAdvice, advice);
    QCOMPARE(AdviceForKiss(code), advice);
}

void SntpTest::kissMemoryHoldsServersOff()
{
    // The interval a RATE asks for, within a sane minimum and maximum.
    QCOMPARE(RateHoldMs(-3), MinimumRateHoldMs);
    QCOMPARE(RateHoldMs(0), MinimumRateHoldMs);
    // Like the NTP poll exponent, the argument is a power of two in seconds: 10 gives 2^10 s =
    // 1024000 ms. Zero and negatives clamp to the minimum, and 17 or more to the maximum.
    QCOMPARE(RateHoldMs(10), qint64(1024000));
    QCOMPARE(RateHoldMs(17), MaximumRateHoldMs);
    QCOMPARE(RateHoldMs(127), MaximumRateHoldMs);

    KissMemory memory;
    // 0xFFFFFF00 is 256 ms before the 32-bit counter wraps, so every check below runs past the
    // wrap and needs wrapping arithmetic.
    const quint32 start = 0xFFFFFF00u; // the counter wraps within the hold
    memory.remember(QStringLiteral("rate.example"), QStringLiteral("RATE"), 10, start);
    memory.remember(QStringLiteral("deny.example"), QStringLiteral("DENY"), 0, start);
    // INIT advises only trying later, so it is not remembered: the first check below finds
    // nothing.
    memory.remember(QStringLiteral("init.example"), QStringLiteral("INIT"), 0, start);

    const auto held = [&memory](const char *name, quint32 now) {
        return memory.held(QLatin1String(name), now);
    };
    QVERIFY(!held("init.example", start));
    QVERIFY(!held("other.example", start));
    // Host names are compared without regard to case. One millisecond before the 1024000 ms hold
    // ends, 1 ms is left.
    QCOMPARE(held("RATE.Example", start + 1023999)->leftMs, qint64(1));
    QCOMPARE(held("rate.example", start + 1023999)->code, QStringLiteral("RATE"));
    // The hold ends exactly at 1024000 ms.
    QVERIFY(!held("rate.example", start + 1024000));
    // A DENY holds the server for the whole run, even 0x7FFFFFFF ms later, which is the largest
    // forward distance a wrapping 32-bit counter can show.
    QVERIFY(held("deny.example", start + 0x7FFFFFFFu)->forRun);

    // A later RATE does not lift a DENY; a later DENY turns a RATE into a stop.
    memory.remember(QStringLiteral("deny.example"), QStringLiteral("RATE"), 6, start + 5);
    // 100000000 ms is far past the 64 s the RATE asked for, yet the DENY still holds.
    QVERIFY(held("deny.example", start + 100000000)->forRun);
    memory.remember(QStringLiteral("rate.example"), QStringLiteral("RSTR"), 0, start + 5);
    // 2000000 ms is past the old RATE hold of 1024000 ms, so only the RSTR could still be holding
    // the server.
    QCOMPARE(held("rate.example", start + 2000000)->code, QStringLiteral("RSTR"));
}

void SntpTest::everyRefusalHasWordsOfItsOwn()
{
    const NtpTimestamp sent = NtpFromUnixNs(pc);
    const SntpPacket good = GoodReply(sent, pc);
    QList<QByteArray> replies;
    const auto add = [&](auto change) {
        SntpPacket p = good;
        change(p);
        replies << EncodeSntpPacket(p);
    };
    // Twenty bytes is shorter than the header, so this one is refused as Short.
    replies << QByteArray(20, '\0');
    add([](SntpPacket &p) { p.mode = 3; });
    add([](SntpPacket &p) { p.version = 2; });
    add([](SntpPacket &p) { p.originate = 1; });
    // These kisses echo the right originate stamp, so each reaches the Kiss-o'-Death check. INIT
    // gets text of its own, distinct from the other three.
    for (const quint32 code :
         {FourLetters("DENY"), FourLetters("RSTR"), FourLetters("RATE"), FourLetters("INIT")})
        add([code](SntpPacket &p) {
            p.stratum = 0;
            p.referenceId = code;
        });
    add([](SntpPacket &p) { p.leap = 3; });
    add([](SntpPacket &p) { p.stratum = 16; });
    add([](SntpPacket &p) { p.transmit = 0; });

    QSet<QString> texts;
    for (const QByteArray &reply : replies) {
        // Times here are all `pc`: only which check fails matters.
        const SntpResult result = ReadSntpReply(reply, sent, pc, pc);
        QVERIFY(result.refusal != SntpRefusal::None);
        const QString text = SntpRefusedReplyText(host, result);
        QVERIFY2(text.contains(host), qPrintable(text));
        texts << text;
    }
    // Eleven replies, eleven texts: no two refusals may share their words.
    QCOMPARE(texts.size(), replies.size());

    // What becomes of a server is part of the words.
    QVERIFY(KissOfDeathText(host, QStringLiteral("DENY"), 0).contains(QLatin1String("not asked again")));
    // The RATE text names the same 1024 s that `RateHoldMs(10)` gives.
    QVERIFY(KissOfDeathText(host, QStringLiteral("RATE"), 10).contains(QLatin1String("1024 s")));
    QVERIFY(SntpNoAnswerText(host, 123, 5000).contains(QLatin1String("firewall")));
    QVERIFY(NameNotResolvedText(host, 11001).contains(QLatin1String("did not resolve")));
    QCOMPARE(TimeProtocolConnectNote(host, 37, 10061),
             QStringLiteral("ntp.example does not speak the Time Protocol: the connection to TCP "
                            "port 37 was refused. Choose another server, or mark this one SNTP "
                            "in the server list."));
}

void SntpTest::figuresReadLikeAnNtpTool()
{
    TimeReading reading;
    reading.error = 3;
    reading.errorMs = 2503;
    reading.resolutionMs = 1;
    // The fields are offset and delay in nanoseconds, stratum and reference text. The offset
    // prints with a sign and three decimals in milliseconds.
    reading.sntp = SntpFigures{2503112 * 1000LL, 254 * 1000LL, 8, QStringLiteral("127.127.1.1")};
    QCOMPARE(SntpDetailsText(reading),
             QStringLiteral("Offset +2503.112 ms  Delay 0.254 ms  Stratum 8  Ref 127.127.1.1"));
    QCOMPARE(ErrorSecondsText(reading), QStringLiteral("2.503"));
    // Past a million seconds the milliseconds are noise: whole seconds, as the Time Protocol.
    reading.errorMs = -1000000000;
    reading.error = -1000000;
    // The whole-second form comes from `error`, not from `errorMs`.
    QCOMPARE(ErrorSecondsText(reading), QStringLiteral("-1000000"));
    // A Time Protocol reading has no figures and keeps its whole seconds.
    TimeReading whole;
    whole.error = -7;
    // With no SNTP figures set, the details are empty and the error text falls back to whole
    // seconds.
    QCOMPARE(SntpDetailsText(whole), QString());
    QCOMPARE(ErrorSecondsText(whole), QStringLiteral("-7"));
}

QTEST_GUILESS_MAIN(SntpTest)
#include "tst_sntp.moc"
