#include "SynchRecorder.h"
#include "nettime/SntpQuery.h"
#include "platform/SystemTimeSource.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace
{
constexpr double allowedDisagreementMs = 10.0;
constexpr int samples = 7;

QString findProgram(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// Whether this process may bind 127.0.0.1:`port` for UDP right now.
bool udpPortFree(quint16 port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

quint16 freeUdpPort()
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Debian's chronyd in the foreground as an NTP server on 127.0.0.1 with its own clock as the
// reference, in a scratch folder: no control of the clock (-x), started without the right
// to set it, optionally under libfaketime. `stratum` tells this server from any other.
class Chronyd
{
public:
    // `libfaketime` and `offset`, when given, move the server's clock by that much.
    Chronyd(const QString &chronyd, quint16 port, int stratum, const QString &libfaketime = {},
            const QString &offset = {})
        : m_port(port)
    {
        QVERIFY(m_dir.isValid());
        // chronyd gives up root for its own user: the folder must stay writable for it.
        QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777));
        QFile conf(m_dir.filePath(QStringLiteral("chrony.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("local stratum %1\n"
                                  "allow 127.0.0.1\n"
                                  "port %2\n"
                                  "bindaddress 127.0.0.1\n"
                                  "cmdport 0\n"
                                  "pidfile %3/chronyd.pid\n"
                                  "driftfile %3/chrony.drift\n")
                       .arg(stratum)
                       .arg(port)
                       .arg(m_dir.path())
                       .toUtf8());
        conf.close();

        // The library is preloaded into chronyd itself: the faketime program would start it as
        // a child of its own, which a terminate of the process started here would leave behind.
        if (!libfaketime.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LD_PRELOAD"), libfaketime);
            environment.insert(QStringLiteral("FAKETIME"), offset);
            m_process.setProcessEnvironment(environment);
        }
        QStringList command{chronyd, QStringLiteral("-d"), QStringLiteral("-x"),
                            QStringLiteral("-f"), conf.fileName()};
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (geteuid() == 0) {
            // Root keeps nothing of the right to set the clock, in chronyd or below it.
            const QString capsh = findProgram(QStringLiteral("capsh"));
            QVERIFY2(!capsh.isEmpty(), "capsh is needed to start chronyd as root (libcap2-bin)");
            m_process.start(capsh, {QStringLiteral("--drop=cap_sys_time"), QStringLiteral("--"),
                                    QStringLiteral("-c"),
                                    QStringLiteral("exec ") + command.join(QLatin1Char(' '))});
        } else {
            m_process.start(command.takeFirst(), command);
        }
        QVERIFY(m_process.waitForStarted());
    }
    ~Chronyd()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished();
        }
        // capsh and the shell replace themselves with chronyd, so the process started here
        // is chronyd; should anything have come between, the pid file names the server.
        QFile pidFile(m_dir.filePath(QStringLiteral("chronyd.pid")));
        if (pidFile.open(QIODevice::ReadOnly)) {
            const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
            if (pid > 1 && pid != pid_t(m_process.processId()) && ::kill(pid, 0) == 0)
                ::kill(pid, SIGTERM);
        }
    }
    quint16 port() const { return m_port; }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port;
};
} // namespace

// Meridane's SNTP client against a real NTP server, chronyd, started by the test on
// 127.0.0.1, with ntpdig (NTPsec) asking the same server: both must find the same offset,
// for a server on the PC's own clock and for one whose clock libfaketime moves ahead.
class SntpChronyTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void offsetAgreesWithNtpdig_data();
    void offsetAgreesWithNtpdig();

private:
    // One Meridane exchange: its reading, or none with the status that said why.
    std::optional<TimeReading> ask(quint16 port, QString *why = nullptr);
    // One ntpdig query: the offset in seconds it reports, and its stratum.
    std::optional<std::pair<double, int>> ntpdig(quint16 port);

    QString m_chronyd;
    QString m_ntpdig;
    QString m_libfaketime;
    SystemTimeSource m_clock;
};

void SntpChronyTest::initTestCase()
{
    m_chronyd = findProgram(QStringLiteral("chronyd"));
    m_ntpdig = findProgram(QStringLiteral("ntpdig"));
    for (const char *folder : {"/usr/lib/x86_64-linux-gnu/faketime", "/usr/lib/aarch64-linux-gnu/faketime",
                               "/usr/lib/faketime", "/usr/lib64/faketime", "/usr/local/lib/faketime"}) {
        const QString library = QLatin1String(folder) + QStringLiteral("/libfaketime.so.1");
        if (QFile::exists(library)) {
            m_libfaketime = library;
            break;
        }
    }
    if (m_chronyd.isEmpty())
        QSKIP("chronyd is not installed (package chrony)");
    if (m_ntpdig.isEmpty())
        QSKIP("ntpdig is not installed (package ntpsec-ntpdig)");
}

void SntpChronyTest::offsetAgreesWithNtpdig_data()
{
    QTest::addColumn<QString>("fakeOffset"); // libfaketime's offset for chronyd, none: its own
    QTest::addColumn<double>("expectedMs");
    QTest::newRow("server on the PC clock") << QString() << 0.0;
    QTest::newRow("server 2.5 s ahead (libfaketime)") << QStringLiteral("+2.5s") << 2500.0;
}

std::optional<TimeReading> SntpChronyTest::ask(quint16 port, QString *why)
{
    std::atomic<bool> setPCClock{false}; // measure only: the machine's clock is never set
    SntpQuery sntp(m_clock, port, {2000ms, 2000ms, 2000ms}, nullptr);
    const SynchContext context{m_clock, nullptr, &setPCClock, nullptr};
    const SynchRequest request{{{QStringLiteral("127.0.0.1"), ServerProtocol::Sntp}}, 0,
                               SynchOrigin::Automatic};
    SynchRecorder recorder;
    SynchThread(request, {{ServerProtocol::Sntp, &sntp}}, context, recorder);
    if (why)
        *why = recorder.statuses().value(recorder.statuses().size() - 1);
    if (!recorder.step)
        return std::nullopt;
    return recorder.reading;
}

std::optional<std::pair<double, int>> SntpChronyTest::ntpdig(quint16 port)
{
    QProcess process;
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-t"), QStringLiteral("2"),
                          QStringLiteral("127.0.0.1")};
    if (port == NtpPort) {
        process.start(m_ntpdig, arguments);
    } else {
        // ntpdig has no option for the port: the same program, told the port through the one
        // call that looks it up.
        const QString wrapper = QStringLiteral(
            "import socket, sys, runpy\n"
            "port = int(sys.argv[1])\n"
            "lookup = socket.getaddrinfo\n"
            "socket.getaddrinfo = lambda host, p, *a, **k: lookup(host, port if p == 123 else p, "
            "*a, **k)\n"
            "sys.argv = [sys.argv[2]] + sys.argv[3:]\n"
            "runpy.run_path(sys.argv[0], run_name='__main__')\n");
        process.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral("-c"), wrapper, QString::number(port), m_ntpdig} +
                          arguments);
    }
    if (!process.waitForFinished(15000) || process.exitCode() != 0)
        return std::nullopt;
    const QJsonObject answer = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    if (!answer.contains(QLatin1String("offset")))
        return std::nullopt;
    return std::pair{answer.value(QLatin1String("offset")).toDouble(),
                     answer.value(QLatin1String("stratum")).toInt()};
}

void SntpChronyTest::offsetAgreesWithNtpdig()
{
    QFETCH(QString, fakeOffset);
    QFETCH(double, expectedMs);
    if (!fakeOffset.isEmpty() && m_libfaketime.isEmpty())
        QSKIP("libfaketime is not installed (package faketime)");

    // A stratum of its own tells this test's chronyd from any other that answers on the port.
    const int stratum = 8 + int(QRandomGenerator::global()->bounded(6));
    std::unique_ptr<Chronyd> server;
    std::optional<TimeReading> first;
    QString why;
    for (const bool standardPort : {true, false}) {
        if (standardPort && !udpPortFree(NtpPort))
            continue;
        server.reset(); // the last try's server goes before the next one starts
        server = std::make_unique<Chronyd>(m_chronyd, standardPort ? NtpPort : freeUdpPort(),
                                           stratum, fakeOffset.isEmpty() ? QString() : m_libfaketime,
                                           fakeOffset);
        if (QTest::currentTestFailed())
            return;
        for (int attempt = 0; attempt < 20 && !first && server->running(); ++attempt) {
            first = ask(server->port(), &why);
            if (!first)
                QTest::qWait(250);
        }
        if (first && first->sntp->stratum == stratum)
            break;
        first.reset();
    }
    QVERIFY2(first, qPrintable(QStringLiteral("chronyd did not answer: %1\n%2")
                                   .arg(why, server ? server->output() : QString())));
    QCOMPARE(first->sntp->referenceId, QStringLiteral("127.127.1.1"));

    // Taken in turns, so both see the same load; the medians meet a loaded machine's spikes.
    QList<double> ours;
    QList<double> theirs;
    for (int i = 0; i < samples; ++i) {
        const std::optional<TimeReading> reading = ask(server->port(), &why);
        QVERIFY2(reading, qPrintable(why));
        ours << double(reading->sntp->offsetNs) / 1e6;
        const auto dig = ntpdig(server->port());
        QVERIFY2(dig, "ntpdig found no time");
        QCOMPARE(dig->second, stratum);
        theirs << dig->first * 1000.0;
    }
    const double meridaneMs = median(ours);
    const double ntpdigMs = median(theirs);
    qInfo("port %d: Meridane %.3f ms, ntpdig %.3f ms, apart %.3f ms", int(server->port()),
          meridaneMs, ntpdigMs, qAbs(meridaneMs - ntpdigMs));
    QVERIFY2(qAbs(meridaneMs - ntpdigMs) < allowedDisagreementMs,
             qPrintable(QStringLiteral("Meridane %1 ms, ntpdig %2 ms").arg(meridaneMs).arg(ntpdigMs)));
    // Both must see the server's clock where it is, or agreeing would prove nothing.
    QVERIFY2(qAbs(meridaneMs - expectedMs) < 100.0, qPrintable(QString::number(meridaneMs)));
}

QTEST_GUILESS_MAIN(SntpChronyTest)
#include "tst_sntpchrony.moc"
