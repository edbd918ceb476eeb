#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

// The signals that ask the program to end reach it in its event loop, one report each,
// and the watch leaves the process as it found it.
class TerminationSignalsTest : public QObject
{
    Q_OBJECT
private slots:
    void eachSignalComesThroughTheLoop_data();
    void eachSignalComesThroughTheLoop();
    void manySignalsAreNoneLost();
    void endingTheWatchPutsTheFormerHandlersBack();
    void oneWatchAtATime();
};

void TerminationSignalsTest::eachSignalComesThroughTheLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TerminationSignalsTest::eachSignalComesThroughTheLoop()
{
    QFETCH(int, signalNumber);
    TerminationSignals watch;
    QVERIFY(watch.isWatching());
    QSignalSpy received(&watch, &TerminationSignals::received);
    QCOMPARE(::raise(signalNumber), 0); // the process lives on: the handler took it
    QCOMPARE(received.count(), 0);      // nothing happens inside the handler
    QVERIFY(received.wait(5000));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toInt(), signalNumber);
}

void TerminationSignalsTest::manySignalsAreNoneLost()
{
    TerminationSignals watch;
    QSignalSpy received(&watch, &TerminationSignals::received);
    for (int i = 0; i < 40; ++i) // more than one read takes
        QCOMPARE(::raise(i % 2 ? SIGHUP : SIGTERM), 0);
    QTRY_COMPARE(received.count(), 40);
    QCOMPARE(received.at(0).first().toInt(), SIGTERM);
    QCOMPARE(received.at(39).first().toInt(), SIGHUP);
}

namespace
{
volatile std::sig_atomic_t formerHandlerRan = 0;
extern "C" void formerHandler(int)
{
    formerHandlerRan = 1;
}
} // namespace

void TerminationSignalsTest::endingTheWatchPutsTheFormerHandlersBack()
{
    struct sigaction former = {};
    former.sa_handler = formerHandler;
    sigemptyset(&former.sa_mask);
    struct sigaction saved = {};
    QCOMPARE(::sigaction(SIGHUP, &former, &saved), 0);
    struct sigaction termBefore = {};
    QCOMPARE(::sigaction(SIGTERM, nullptr, &termBefore), 0);
    {
        TerminationSignals watch;
        QSignalSpy received(&watch, &TerminationSignals::received);
        QCOMPARE(::raise(SIGHUP), 0);
        QVERIFY(received.wait(5000));
        QCOMPARE(formerHandlerRan, 0);
    }
    QCOMPARE(::raise(SIGHUP), 0);
    QCOMPARE(formerHandlerRan, 1);
    struct sigaction termAfter = {};
    QCOMPARE(::sigaction(SIGTERM, nullptr, &termAfter), 0);
    QVERIFY(termAfter.sa_handler == termBefore.sa_handler); // the test framework's own
    QCOMPARE(::sigaction(SIGHUP, &saved, nullptr), 0);
}

void TerminationSignalsTest::oneWatchAtATime()
{
    // A second watch would take the first one's signals from under it: it declines.
    TerminationSignals first;
    TerminationSignals second;
    QVERIFY(first.isWatching());
    QVERIFY(!second.isWatching());
    QSignalSpy received(&first, &TerminationSignals::received);
    QCOMPARE(::raise(SIGTERM), 0);
    QVERIFY(received.wait(5000));
}

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_terminationsignals.moc"
