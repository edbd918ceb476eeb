#include "QueryExchange.h"
#include "SntpPackets.h"
#include "SntpServer.h"
#include "TimeProtocolServer.h"

#include <QTest>
#include <mutex>

using namespace std::chrono_literals;

namespace
{
// 2026-12-12 12:00:00 UTC on the PC clock; the fake clock stands still, so T1 = T4 and the
// offset a server's reply gives is exactly the one it was made with.
const QDateTime pcTime(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);
const qint64 pcNs = pcTime.toMSecsSinceEpoch() * 1000000;
const qint64 pcMs = pcTime.toMSecsSinceEpoch();

using Recorder = SynchRecorder;

// Answers each request as the n-th responder of the script says; the last one goes on.
SntpServer::Responder script(QList<SntpServer::Responder> steps)
{
    auto shared = std::make_shared<std::pair<std::mutex, QList<SntpServer::Responder>>>();
    shared->second = std::move(steps);
    return [shared](const QByteArray &request) {
        std::lock_guard lock(shared->first);
        QList<SntpServer::Responder> &left = shared->second;
        const SntpServer::Responder step = left.size() > 1 ? left.takeFirst() : left.first();
        return step(request);
    };
}

// A good server whose clock is `offsetNs` ahead of the PC's, changed as the test says.
SntpServer::Responder answer(qint64 offsetNs, std::function<void(SntpPacket &)> change = {})
{
    return [offsetNs, change](const QByteArray &request) {
        SntpPacket reply = GoodReply(RequestTransmit(request), pcNs + offsetNs);
        if (change)
            change(reply);
        return QList<QByteArray>{EncodeSntpPacket(reply)};
    };
}

SntpServer::Responder kiss(const char (&code)[5], int poll = 0)
{
    const quint32 id = FourLetters(code);
    return answer(0, [id, poll](SntpPacket &p) {
        p.leap = 3;
        p.stratum = 0;
        p.poll = poll;
        p.referenceId = id;
    });
}

struct Exchange : QueryExchange {
    Exchange() { pc.utc = pcTime; }

    Recorder run(const QStringList &hosts, const QList<ServerProtocol> &protocols, quint16 ntpPort,
                 SynchOrigin origin = SynchOrigin::User, quint16 timePort = 37)
    {
        QList<ServerEntry> servers;
        for (int i = 0; i < hosts.size(); ++i)
            servers.append({hosts.at(i), protocols.value(i, ServerProtocol::Time)});
        return QueryExchange::run(servers, 0, {timePort, ntpPort}, origin);
    }
    Recorder runSntp(const QStringList &hosts, quint16 ntpPort,
                     SynchOrigin origin = SynchOrigin::User)
    {
        return QueryExchange::run(ServersOf(hosts, ServerProtocol::Sntp), 0, {37, ntpPort},
                                  origin);
    }
};

const QString localhost = QStringLiteral("localhost");
const QString loopback = QStringLiteral("127.0.0.1");

QString asking(const QString &host, quint16 port)
{
    return QStringLiteral("status Asking %1 by SNTP (UDP port %2)").arg(host).arg(port);
}
} // namespace

// SNTP exchanges from start to end, run on the test's own thread against a server on
// 127.0.0.1 that answers as each test says: what is measured and set, each refusal and
// failure and what follows it, Kiss-o'-Death memory, and the rules for stepping the clock.
class SntpExchangeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
    }

    void successSetsTheClockToTheMillisecond();
    void refusedRepliesPassToTheNextServer_data();
    void refusedRepliesPassToTheNextServer();
    void strayRepliesAreNotBelieved();
    void failuresAreNamed_data();
    void failuresAreNamed();
    void denyAndRestrictStopAskingForTheRun();
    void rateHoldsTheServerOffForWhatItAsks();
    void clockStepRules_data();
    void clockStepRules();
    void eachEntryIsAskedByItsOwnProtocol();
};

void SntpExchangeTest::successSetsTheClockToTheMillisecond()
{
    QByteArray request;
    SntpServer server([&request](const QByteArray &received) {
        request = received;
        return answer(2500 * 1000000LL + 250000)(received); // 2500.25 ms ahead
    });
    Exchange exchange;
    const Recorder r = exchange.runSntp({loopback}, server.port());

    QCOMPARE(r.log, QStringList({"status Resolving host address", "tray on",
                                 asking(loopback, server.port()), "succeeded 127.0.0.1",
                                 "ended"}));
    QVERIFY(r.failures.isEmpty());
    // The request: a version 4 client packet stamped with the PC clock.
    QCOMPARE(request.size(), 48);
    QCOMPARE(quint8(request[0]), quint8(0x23));
    QVERIFY(qAbs(UnixNsFromNtp(RequestTransmit(request), pcNs) - pcNs) < 16000);

    QVERIFY(r.reading.sntp);
    QCOMPARE(r.reading.sntp->offsetNs, 2500250000LL);
    QCOMPARE(r.reading.sntp->delayNs, 0LL);
    QCOMPARE(r.reading.sntp->stratum, 2);
    QCOMPARE(r.reading.sntp->referenceId, QStringLiteral("192.0.2.1"));
    QCOMPARE(r.reading.errorMs, 2500LL);
    QCOMPARE(r.reading.correctTimeMs, pcMs + 2500);
    QVERIFY(r.step);
    QCOMPARE(*r.step, ClockStep::Set);
    // Set to the clock as it reads when setting, plus the offset: milliseconds kept.
    QCOMPARE(exchange.setter.instantsMs(), QList<qint64>{pcMs + 2500});
    QCOMPARE(server.requests(), 1);
}

void SntpExchangeTest::refusedRepliesPassToTheNextServer_data()
{
    QTest::addColumn<SntpServer::Responder>("first");
    QTest::addColumn<QString>("words");

    const QString host = loopback;
    QTest::newRow("Kiss-o'-Death INIT")
        << kiss("INIT")
        << host + " refused this request (Kiss-o'-Death INIT); it may answer a later one.";
    QTest::newRow("leap indicator 3")
        << answer(0, [](SntpPacket &p) { p.leap = 3; })
        << host + " has no time to give: its own clock is not synchronised (leap indicator 3). "
                  "Choose another server.";
    QTest::newRow("a client's packet")
        << answer(0, [](SntpPacket &p) { p.mode = 3; })
        << "The reply from " + host + " is not a server's reply (NTP mode 3, not 4).";
    QTest::newRow("version 2") << answer(0, [](SntpPacket &p) { p.version = 2; })
                               << "The reply from " + host +
                                      " is NTP version 2, which Meridane does not read (only 3 "
                                      "and 4).";
    QTest::newRow("zero transmit time")
        << answer(0, [](SntpPacket &p) { p.transmit = 0; })
        << "The reply from " + host + " carries no time (its transmit timestamp is zero).";
    QTest::newRow("short datagram")
        << SntpServer::Responder([](const QByteArray &) { return QList<QByteArray>{"\x24"}; })
        << "The reply from " + host + " is no NTP reply: fewer than 48 bytes.";
}

void SntpExchangeTest::refusedRepliesPassToTheNextServer()
{
    QFETCH(SntpServer::Responder, first);
    QFETCH(QString, words);
    SntpServer server(script({first, answer(-40 * 1000000LL)}));
    Exchange exchange;
    const Recorder r = exchange.runSntp({loopback, localhost}, server.port());

    QCOMPARE(r.log, QStringList({"status Resolving host address", "tray on",
                                 asking(loopback, server.port()), "status " + words, "select 1",
                                 asking(localhost, server.port()), "succeeded localhost",
                                 "ended"}));
    QCOMPARE(r.failures, QStringList{words});
    QCOMPARE(r.reading.errorMs, -40LL);
    QCOMPARE(exchange.setter.instantsMs(), QList<qint64>{pcMs - 40});
}

void SntpExchangeTest::strayRepliesAreNotBelieved()
{
    // An answer naming some other request, then the true one: the true one counts.
    const auto strayThenTrue = [](const QByteArray &request) {
        SntpPacket stray = GoodReply(RequestTransmit(request) ^ 0x10000, pcNs + 3600000000000LL);
        return QList<QByteArray>{EncodeSntpPacket(stray), answer(7 * 1000000LL)(request).first()};
    };
    {
        SntpServer server(strayThenTrue);
        Exchange exchange;
        const Recorder r = exchange.runSntp({loopback}, server.port());
        QCOMPARE(r.reading.errorMs, 7LL);
        QCOMPARE(exchange.setter.instantsMs(), QList<qint64>{pcMs + 7});
    }
    // Only answers to other requests, a forged kiss among them: no time, and no memory of it.
    const auto strayOnly = [](const QByteArray &request) {
        SntpPacket forged = GoodReply(RequestTransmit(request) + 1, pcNs);
        forged.stratum = 0;
        forged.referenceId = FourLetters("DENY");
        return QList<QByteArray>{EncodeSntpPacket(forged)};
    };
    SntpServer server(strayOnly);
    Exchange exchange;
    const Recorder r = exchange.runSntp({loopback}, server.port());
    QCOMPARE(r.failures,
             QStringList{"The reply from 127.0.0.1 does not answer Meridane's request (its "
                         "originate timestamp is not the one sent), so it was not believed."});
    QVERIFY(!r.step);
    QVERIFY(!exchange.kisses().held(loopback, exchange.pc.ticks));
}

void SntpExchangeTest::failuresAreNamed_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("kind"); // 0: silent port, 1: closed port, 2: name
    QTest::addColumn<QString>("words");

    QTest::newRow("no answer") << loopback << 0
                               << "No answer from 127.0.0.1 on UDP port %1 within 1 s: is NTP "
                                  "blocked by a firewall?";
    QTest::newRow("port closed") << loopback << 1
                                 << "127.0.0.1 does not answer NTP: UDP port %1 is closed there. "
                                    "Choose another server, or mark this one Time Protocol in "
                                    "the server list.";
    // A name with an empty label: the resolver turns it down without asking a name server.
    QTest::newRow("name not resolved")
        << "nonexistent..invalid" << 2
        << "The name nonexistent..invalid did not resolve (Winsock code #11001 host not found): "
           "check its spelling in the server list, and that this PC can reach a name server.";
}

void SntpExchangeTest::failuresAreNamed()
{
    QFETCH(QString, host);
    QFETCH(int, kind);
    QFETCH(QString, words);
    SilentUdpPort silentPort;
    const quint16 port = kind == 0 ? silentPort.port() : ClosedUdpPort();
    if (kind != 2)
        words = words.arg(port);
    Exchange exchange;
    const Recorder r = exchange.runSntp({host}, port);

    QStringList expected{"status Resolving host address", "tray on"};
    if (kind != 2)
        expected << asking(host, port);
    expected << "status " + words << "select 0" << "ended";
    QCOMPARE(r.log, expected);
    QCOMPARE(r.failures, QStringList{words});
    QVERIFY(exchange.setter.instantsMs().isEmpty());
}

void SntpExchangeTest::denyAndRestrictStopAskingForTheRun()
{
    SntpServer server(script({kiss("DENY"), answer(0)}));
    Exchange exchange;
    const Recorder first = exchange.runSntp({loopback}, server.port());
    QCOMPARE(first.failures,
             QStringList{"127.0.0.1 refused to serve this PC (Kiss-o'-Death DENY): it is not "
                         "asked again until Meridane starts afresh. Choose another server."});
    QCOMPARE(server.requests(), 1);

    // A day later the same server is passed over without a request; another one answers.
    exchange.pc.advance(86400000);
    const Recorder second = exchange.runSntp({loopback, localhost}, server.port());
    QCOMPARE(second.log,
             QStringList({"status Resolving host address", "tray on",
                          "status 127.0.0.1 is not asked: it refused to serve this PC "
                          "(Kiss-o'-Death DENY) earlier in this run.",
                          "select 1", asking(localhost, server.port()), "succeeded localhost",
                          "ended"}));
    QCOMPARE(server.requests(), 2);
}

void SntpExchangeTest::rateHoldsTheServerOffForWhatItAsks()
{
    // RATE with poll 10: 1024 s without a request, then asked again.
    SntpServer server(script({kiss("RATE", 10), answer(0)}));
    Exchange exchange;
    const Recorder first = exchange.runSntp({loopback}, server.port());
    QCOMPARE(first.failures,
             QStringList{"127.0.0.1 asks to be asked less often (Kiss-o'-Death RATE): it is "
                         "left alone for 1024 s."});

    exchange.pc.advance(1023000);
    const Recorder held = exchange.runSntp({loopback}, server.port());
    QCOMPARE(held.failures,
             QStringList{"127.0.0.1 is not asked for another 1 s: it asked to be asked less "
                         "often (Kiss-o'-Death RATE)."});
    QCOMPARE(server.requests(), 1);

    exchange.pc.advance(1000);
    const Recorder again = exchange.runSntp({loopback}, server.port());
    QVERIFY(again.log.contains(QStringLiteral("succeeded 127.0.0.1")));
    QCOMPARE(server.requests(), 2);
}

void SntpExchangeTest::clockStepRules_data()
{
    QTest::addColumn<qint64>("offsetMs");
    QTest::addColumn<SynchOrigin>("origin");
    QTest::addColumn<bool>("daemon");
    QTest::addColumn<ClockStep>("step");

    QTest::newRow("1000 s: set") << 1000000LL << SynchOrigin::Automatic << false
                                 << ClockStep::Set;
    QTest::newRow("1000.5 s, automatic: skipped")
        << 1000500LL << SynchOrigin::Automatic << false << ClockStep::Skip;
    QTest::newRow("1000.5 s behind, asked for: left to the window")
        << -1000500LL << SynchOrigin::User << false << ClockStep::Ask;
    QTest::newRow("daemon, automatic: measured only") << 25LL << SynchOrigin::Automatic << true
                                                      << ClockStep::MeasureOnly;
    QTest::newRow("daemon, asked for: left to the window")
        << 25LL << SynchOrigin::User << true << ClockStep::AskBesideService;
}

void SntpExchangeTest::clockStepRules()
{
    QFETCH(qint64, offsetMs);
    QFETCH(SynchOrigin, origin);
    QFETCH(bool, daemon);
    QFETCH(ClockStep, step);
    SntpServer server(answer(offsetMs * 1000000));
    Exchange exchange;
    TimeServiceState service;
    service.known = true;
    service.ntp = daemon;
    exchange.setter.setTimeService(service);
    const Recorder r = exchange.runSntp({loopback}, server.port(), origin);

    QVERIFY(r.step);
    QCOMPARE(*r.step, step);
    QCOMPARE(r.reading.errorMs, offsetMs);
    QVERIFY(r.service);
    QCOMPARE(r.service->keepsClock(), daemon);
    const QList<qint64> set =
        step == ClockStep::Set ? QList<qint64>{pcMs + offsetMs} : QList<qint64>{};
    QCOMPARE(exchange.setter.instantsMs(), set);
}

void SntpExchangeTest::eachEntryIsAskedByItsOwnProtocol()
{
    // A Time Protocol entry whose port refuses, then an SNTP entry that answers.
    RefusingPort refusing;
    SntpServer server(answer(-1500 * 1000000LL));
    Exchange exchange;
    const Recorder r = exchange.run({loopback, localhost},
                                    {ServerProtocol::Time, ServerProtocol::Sntp}, server.port(),
                                    SynchOrigin::User, refusing.port());
    QCOMPARE(r.log, QStringList({"status Resolving host address", "tray on",
                                 "status Socket call failed Winsock code #10061 conn refused by "
                                 "host",
                                 "select 1", asking(localhost, server.port()),
                                 "succeeded localhost", "ended"}));
    // The status bar keeps the Time Protocol's own text; the words say what it means.
    QCOMPARE(r.failures,
             QStringList{QStringLiteral("127.0.0.1 does not speak the Time Protocol: the "
                                        "connection to TCP port %1 was refused. Choose another "
                                        "server, or mark this one SNTP in the server list.")
                             .arg(refusing.port())});
    QCOMPARE(r.reading.errorMs, -1500LL);
    QCOMPARE(server.requests(), 1);
}

QTEST_GUILESS_MAIN(SntpExchangeTest)
#include "tst_sntpexchange.moc"
