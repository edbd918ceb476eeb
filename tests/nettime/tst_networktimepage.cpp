#include "FakeTimeSource.h"
#include "MessageCollector.h"
#include "ScratchDirectory.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/ExchangeTexts.h"
#include "shell/MainForm.h"

#include <QTest>
#include <QTimeZone>
#include <ctime>
#include <limits>

namespace
{
QList<QLabel *> resultBoxes(const TNetworkTimePage &page)
{
    return {page.NetTime, page.NetDate, page.Latency, page.TimeDiff, page.AvgErr};
}
} // namespace

// The Network Time page's result boxes and their room on the page.
class NetworkTimePageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_oldTz = qgetenv("TZ"); }
    void cleanupTestCase()
    {
        qputenv("TZ", m_oldTz);
        tzset();
    }

    void widestResultsAreReadableInFull_data();
    void widestResultsAreReadableInFull();
    void resultsStayOnThePageInTheWindow();

private:
    QByteArray m_oldTz;
};

void NetworkTimePageTest::widestResultsAreReadableInFull_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<qint32>("error");
    QTest::addColumn<quint32>("latencyMs");
    QTest::addColumn<float>("drift");
    QTest::addColumn<QString>("netTime");
    QTest::addColumn<QString>("netDate");

    // The longest day and month names, an abbreviation of four capitals, a zone that has
    // only its offset for a name, and the extremes of the numbers.
    const QDate september(2026, 9, 30);
    const QDate december(2027, 12, 29);
    QTest::newRow("Sydney in summer, PC far behind")
        << QByteArray("Australia/Sydney") << QDateTime(december, QTime(23, 59, 59))
        << std::numeric_limits<qint32>::max() << 99999u << -99999.0f
        << QStringLiteral("23:59:59 AEDT") << QStringLiteral("Wednesday December 29 2027");
    QTest::newRow("Colombo, PC far ahead")
        << QByteArray("Asia/Colombo") << QDateTime(september, QTime(23, 59, 59))
        << std::numeric_limits<qint32>::min() << 99999u << 99999.0f
        << QStringLiteral("23:59:59 +0530") << QStringLiteral("Wednesday September 30 2026");
    QTest::newRow("Marquesas, small results")
        << QByteArray("Pacific/Marquesas") << QDateTime(september, QTime(0, 0))
        << 0 << 0u << 0.0f << QStringLiteral("00:00:00 -0930")
        << QStringLiteral("Wednesday September 30 2026");
}

void NetworkTimePageTest::widestResultsAreReadableInFull()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, local);
    QFETCH(qint32, error);
    QFETCH(quint32, latencyMs);
    QFETCH(float, drift);
    QFETCH(QString, netTime);
    QFETCH(QString, netDate);
    qputenv("TZ", zone);
    tzset();
    local.setTimeZone(QTimeZone(zone));

    TimeReading reading;
    reading.correctTime = local.toSecsSinceEpoch();
    reading.error = error;
    reading.latencyMs = latencyMs;
    const SynchResultTexts texts = MakeSynchResultTexts(QStringLiteral("time.example"), reading,
                                                        drift);
    QCOMPARE(texts.NetTime, netTime);
    QCOMPARE(texts.NetDate, netDate);

    TNetworkTimePage page;
    page.ShowResults(texts);
    for (const QLabel *box : resultBoxes(page)) {
        const QSize needed = box->sizeHint();
        QVERIFY2(needed.width() <= box->width() && needed.height() <= box->height(),
                 qPrintable(QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                                .arg(box->objectName(), box->text())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(box->width())
                                .arg(box->height())));
        // Fitting by shrinking alone would pass with an unreadable font.
        QVERIFY2(box->font().pixelSize() >= 14, qPrintable(box->objectName()));
    }
}

void NetworkTimePageTest::resultsStayOnThePageInTheWindow()
{
    // As the main window sizes the page: every box whole inside the results group, the
    // group and the other controls inside the page, nothing on top of anything else.
    ScratchDirectory dir;
    dir.copyProgramData();
    MessageCollector messages;
    FakeTimeSource clock;
    Services services;
    services.clock = &clock;
    services.settingsFile = dir.filePath(QStringLiteral("Meridane.ini"));
    TMainForm form(services);
    form.show();
    form.PageControl1->setCurrentWidget(form.Internet);
    QTRY_VERIFY(form.Internet->isVisible());
    TNetworkTimePage &page = *form.Internet;
    // The longest advice the exchanges give, about a server of a long name: whole on the page.
    page.ShowFailure(QStringLiteral(
        "ntp-server-of-the-physics-department.example.edu refused to serve this PC "
        "(Kiss-o'-Death DENY): it is not asked again until Meridane starts afresh. Choose "
        "another server."));
    QVERIFY(page.ServerNote->isVisible());
    QVERIFY(page.ServerNote->heightForWidth(page.ServerNote->width()) <= page.ServerNote->height());
    QVERIFY(page.ServerNote->toolTip().isEmpty());

    const QList<QWidget *> controls = page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *control : controls) {
        QVERIFY2(page.rect().contains(control->geometry()),
                 qPrintable(control->objectName()));
        for (const QWidget *other : controls)
            if (other != control && other != page.Animate1 && control != page.Animate1)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + u' ' + other->objectName()));
    }
    const QList<QWidget *> inGroup =
        page.GroupBox1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(inGroup.size(), 10); // five captions, five boxes
    for (const QWidget *item : inGroup) {
        QVERIFY2(page.GroupBox1->rect().contains(item->geometry()),
                 qPrintable(item->objectName()));
        for (const QWidget *other : inGroup)
            if (other != item)
                QVERIFY2(!item->geometry().intersects(other->geometry()),
                         qPrintable(item->objectName() + u' ' + other->objectName()));
    }
}

QTEST_MAIN(NetworkTimePageTest)
#include "tst_networktimepage.moc"
