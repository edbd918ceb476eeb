#include "base/FramePacer.h"

#include <QTest>

// Which of a fast display's ticks are painted, at the screen's pace.
class FramePacerTest : public QObject
{
    Q_OBJECT
private slots:
    void paintsAtMostOncePerFrame_data();
    void paintsAtMostOncePerFrame();
    void longestWaitIsTwoFrames_data();
    void longestWaitIsTwoFrames();
};

void FramePacerTest::paintsAtMostOncePerFrame_data()
{
    QTest::addColumn<double>("refreshRate");
    QTest::addColumn<QList<quint32>>("ticks");   // counter readings at which content came
    QTest::addColumn<QList<quint32>>("painted"); // those of them that were painted

    QTest::newRow("60 Hz, 10 ms ticks: every other one")
        << 60.0 << QList<quint32>{1000, 1010, 1020, 1030, 1040, 1050, 1060}
        << QList<quint32>{1000, 1020, 1040, 1060};
    QTest::newRow("60 Hz, a tick a millisecond early still paints")
        << 60.0 << QList<quint32>{1000, 1010, 1019, 1029, 1040} << QList<quint32>{1000, 1019, 1040};
    QTest::newRow("50 Hz, a tick a millisecond early still paints")
        << 50.0 << QList<quint32>{1000, 1010, 1019, 1029, 1039} << QList<quint32>{1000, 1019, 1039};
    QTest::newRow("144 Hz: every tick") << 144.0 << QList<quint32>{1000, 1010, 1020, 1030}
                                        << QList<quint32>{1000, 1010, 1020, 1030};
    QTest::newRow("30 Hz: one in four")
        << 30.0 << QList<quint32>{1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080}
        << QList<quint32>{1000, 1040, 1080};
    QTest::newRow("rate unknown: as 60 Hz")
        << 0.0 << QList<quint32>{1000, 1010, 1020, 1030} << QList<quint32>{1000, 1020};
    QTest::newRow("rate not a number: as 60 Hz")
        << qQNaN() << QList<quint32>{1000, 1010, 1020, 1030} << QList<quint32>{1000, 1020};
    QTest::newRow("rate absurdly high: as 60 Hz")
        << 1e6 << QList<quint32>{1000, 1010, 1020, 1030} << QList<quint32>{1000, 1020};
    QTest::newRow("across the counter's wrap") << 60.0 << QList<quint32>{4294967286u, 0, 10, 20, 30}
                                               << QList<quint32>{4294967286u, 10, 30};
    QTest::newRow("long apart: each one")
        << 60.0 << QList<quint32>{1000, 5000, 90000} << QList<quint32>{1000, 5000, 90000};
}

void FramePacerTest::paintsAtMostOncePerFrame()
{
    QFETCH(double, refreshRate);
    QFETCH(QList<quint32>, ticks);
    QFETCH(QList<quint32>, painted);

    FramePacer pacer;
    pacer.setRefreshRate(refreshRate);
    QList<quint32> paints;
    for (const quint32 tick : ticks) {
        if (pacer.due(tick)) {
            pacer.painted(tick);
            paints.append(tick);
        }
    }
    QCOMPARE(paints, painted);
}

void FramePacerTest::longestWaitIsTwoFrames_data()
{
    QTest::addColumn<double>("refreshRate");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("60 Hz") << 60.0 << 34;
    QTest::newRow("144 Hz") << 144.0 << 14;
    QTest::newRow("unknown") << -1.0 << 34;
}

void FramePacerTest::longestWaitIsTwoFrames()
{
    QFETCH(double, refreshRate);
    QFETCH(int, waitMs);
    FramePacer pacer;
    pacer.setRefreshRate(refreshRate);
    QCOMPARE(pacer.longestWaitMs(), waitMs);
}

QTEST_APPLESS_MAIN(FramePacerTest)
#include "tst_framepacer.moc"
