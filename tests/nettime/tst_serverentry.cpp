#include "nettime/ServerEntry.h"

#include <QTest>

// How a line of the server list file names a server and its protocol, and back: a list
// written before SNTP means what it always meant, and comes back byte for byte.
class ServerEntryTest : public QObject
{
    Q_OBJECT
private slots:
    void linesReadAsEntries_data();
    void linesReadAsEntries();
    void entriesWriteAsLines_data();
    void entriesWriteAsLines();
};

void ServerEntryTest::linesReadAsEntries_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("sntp");

    QTest::newRow("plain host") << "time.nist.gov" << "time.nist.gov" << false;
    QTest::newRow("marked") << "pool.example sntp" << "pool.example" << true;
    QTest::newRow("tab and capitals") << "pool.example\tSNTP" << "pool.example" << true;
    QTest::newRow("several blanks") << "192.0.2.7  \t sntp" << "192.0.2.7" << true;
    // Whatever is not exactly the mark is a Time Protocol host, taken as it stands.
    QTest::newRow("a host called sntp") << "sntp" << "sntp" << false;
    QTest::newRow("the mark alone") << " sntp" << " sntp" << false;
    QTest::newRow("host with a blank") << "a b sntp" << "a b sntp" << false;
    QTest::newRow("leading blank") << " pool.example sntp" << " pool.example sntp" << false;
    QTest::newRow("no blank before it") << "pool.examplesntp" << "pool.examplesntp" << false;
    QTest::newRow("blank after it") << "pool.example sntp " << "pool.example sntp " << false;
    QTest::newRow("another word") << "pool.example ntp" << "pool.example ntp" << false;
    QTest::newRow("url form") << "sntp://pool.example" << "sntp://pool.example" << false;
    QTest::newRow("empty line") << "" << "" << false;
}

void ServerEntryTest::linesReadAsEntries()
{
    QFETCH(QString, line);
    QFETCH(QString, host);
    QFETCH(bool, sntp);
    const ServerEntry entry = ParseServerEntry(line);
    QCOMPARE(entry.host, host);
    QCOMPARE(entry.protocol, sntp ? ServerProtocol::Sntp : ServerProtocol::Time);
    // Every line reads back from what it writes: a plain host line byte for byte.
    QCOMPARE(ParseServerEntry(ServerEntryLine(entry)), entry);
    if (!sntp)
        QCOMPARE(ServerEntryLine(entry), line);
}

void ServerEntryTest::entriesWriteAsLines_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("sntp");
    QTest::addColumn<QString>("line");

    QTest::newRow("time protocol") << "  spaced.example " << false << "  spaced.example ";
    QTest::newRow("sntp") << "pool.example" << true << "pool.example sntp";
    // No mark can be read back from these: they are written as the host alone.
    QTest::newRow("sntp without a name") << "" << true << "";
    QTest::newRow("sntp name with a blank") << "a b" << true << "a b";
}

void ServerEntryTest::entriesWriteAsLines()
{
    QFETCH(QString, host);
    QFETCH(bool, sntp);
    QFETCH(QString, line);
    QCOMPARE(ServerEntryLine({host, sntp ? ServerProtocol::Sntp : ServerProtocol::Time}), line);
}

QTEST_GUILESS_MAIN(ServerEntryTest)
#include "tst_serverentry.moc"
