// The running stopwatch as it is seen: each tick repaints only the digits that changed, at
// once, and what is then on the screen is what a whole repaint of the page would show. Run
// also on screens that scale by 1.5 and by 2 (QT_SCALE_FACTOR, see CMakeLists.txt).
#include "FakeTimeSource.h"
#include "pages/StopWatchPage.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QTest>

namespace {
// Collects what a widget is asked to paint.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintRecorder() override { m_widget->removeEventFilter(this); }
    QList<QRegion> paints;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paints.append(static_cast<QPaintEvent *>(event)->region());
        return false;
    }

private:
    QWidget *m_widget;
};

struct ShownPage {
    ShownPage() : page(clock)
    {
        clock.ticks = 1000; // the counter's 0 would read as "no reading yet"
        page.resize(530, 230);
        page.show();
        page.StartClick();
    }
    // The counter moves on by `ms` and the page's timer comes.
    void tickAfter(quint32 ms)
    {
        clock.ticks += ms;
        page.Timer2Timer();
    }
    // What the window holds now (its backing store, in the screen's pixels), and the page
    // drawn afresh.
    QImage onScreen()
    {
        QPaintDevice *device = page.backingStore()->paintDevice();
        if (device->devType() != QInternal::Image)
            return {};
        return static_cast<const QImage *>(device)->copy();
    }
    QImage repaintedWhole() { return page.grab().toImage(); }

    FakeTimeSource clock;
    TStopWatchPage page;
};

// Where two pictures of one size differ, for a message.
QString FirstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
    return {};
}
} // namespace

class StopWatchDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void screenShowsWhatAWholeRepaintShows_data();
    void screenShowsWhatAWholeRepaintShows();
    void aTickRepaintsTheLastDigitsOnly();
    void digitsShownAgainFollowANewLook_data();
    void digitsShownAgainFollowANewLook();
};

void StopWatchDisplayTest::screenShowsWhatAWholeRepaintShows_data()
{
    QTest::addColumn<quint32>("start"); // ms counted before the ticks looked at
    QTest::addColumn<QList<quint32>>("steps");

    QList<quint32> tens(120, 10u);
    QTest::newRow("10 ms, over a second") << 0u << tens;
    QTest::newRow("uneven steps") << 0u << QList<quint32>{7, 13, 11, 9, 10, 16, 4, 1, 999, 3};
    // 59.990 to a minute, 9:59:59.990 to ten hours (wider), then back to narrow digits.
    QTest::newRow("minute and ten hours") << 0u << QList<quint32>{59990, 10, 9 * 3600000 - 60000 + 3599990, 10, 10};
    QTest::newRow("a hundred hours") << 99u * 3600000 + 3599990 << QList<quint32>{10, 7, 3600000};
}

void StopWatchDisplayTest::screenShowsWhatAWholeRepaintShows()
{
    QFETCH(quint32, start);
    QFETCH(QList<quint32>, steps);

    ShownPage shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));
    shown.tickAfter(0);
    shown.tickAfter(start);
    QCoreApplication::processEvents();
    QCOMPARE(FirstDifference(shown.onScreen(), shown.repaintedWhole()), QString());

    for (const quint32 step : steps) {
        const QString before = shown.page.SWTime->text();
        shown.tickAfter(step);
        // No turn of the event loop: the tick itself has put the new digits on the screen.
        const QString difference = FirstDifference(shown.onScreen(), shown.repaintedWhole());
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 -> %2: %3").arg(
                                          before, shown.page.SWTime->text(), difference)));
    }
}

void StopWatchDisplayTest::aTickRepaintsTheLastDigitsOnly()
{
    ShownPage shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));
    shown.tickAfter(0);
    shown.tickAfter(1230);
    shown.page.LapClick();
    QCoreApplication::processEvents();

    ClockLabel &display = *shown.page.SWTime;
    PaintRecorder running(&display);
    PaintRecorder lap(shown.page.LapTime);
    PaintRecorder page(&shown.page);
    for (int i = 0; i < 5; ++i) // 1.240 to 1.280: the hundredths alone change
        shown.tickAfter(10);
    QCoreApplication::processEvents();
    QCOMPARE(display.text(), QStringLiteral(" 0:00:01.280"));

    // One small repaint a tick, at the right end of the display, within its frame and lower
    // than it: neither the lap time nor the page around them is touched.
    QCOMPARE(running.paints.size(), 5);
    const QRect inside = display.contentsRect();
    for (const QRegion &painted : running.paints) {
        const QRect box = painted.boundingRect();
        QVERIFY2(inside.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x())
                                                      .arg(box.y()).arg(box.width()).arg(box.height())));
        QVERIFY(box.left() > inside.left() + inside.width() * 2 / 3);
        QVERIFY(box.height() < inside.height());
    }
    QVERIFY(lap.paints.isEmpty());
    QVERIFY(page.paints.isEmpty());
    QCOMPARE(shown.page.LapTime->text(), QStringLiteral(" 0:00:01.230"));
}

// The display keeps what it drew of each digit and copies it when the digit comes back; a new
// colour or font must not bring back digits in the old look.
void StopWatchDisplayTest::digitsShownAgainFollowANewLook_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("text colour") << "text";
    QTest::newRow("background colour") << "background";
    QTest::newRow("font") << "font";
}

void StopWatchDisplayTest::digitsShownAgainFollowANewLook()
{
    QFETCH(QString, change);

    ShownPage shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));
    shown.tickAfter(0);
    // Every digit at each of the last three places, drawn once and kept.
    for (int i = 0; i < 111; ++i)
        shown.tickAfter(11);
    QCoreApplication::processEvents();

    ClockLabel &display = *shown.page.SWTime;
    if (change == QLatin1String("font")) {
        QFont font = display.font();
        font.setPointSize(font.pointSize() - 4);
        display.setFont(font);
    } else {
        QPalette palette = display.palette();
        palette.setColor(change == QLatin1String("text") ? QPalette::WindowText : QPalette::Window,
                         Qt::darkGreen);
        display.setPalette(palette);
    }
    QCoreApplication::processEvents();

    // The same 111 steps again, from the same last digits: the same cells come back.
    for (int i = 0; i < 111; ++i) {
        const QString before = display.text();
        shown.tickAfter(11);
        const QString difference = FirstDifference(shown.onScreen(), shown.repaintedWhole());
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 -> %2: %3").arg(
                                          before, display.text(), difference)));
    }
}

QTEST_MAIN(StopWatchDisplayTest)
#include "tst_stopwatchdisplay.moc"
