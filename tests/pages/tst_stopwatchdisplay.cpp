// The running stopwatch as it is seen: a tick repaints only the digits that changed, at once,
// unless the screen's last frame (60 Hz on the test's screen) already had a tick painted; what
// is then on the screen is what a whole repaint of the page would show, and a tick that waits
// leaves the screen as it was until the next. Run also on screens that scale by 1.5 and by 2
// (QT_SCALE_FACTOR, see CMakeLists.txt).
#include "FakeTimeSource.h"
#include "pages/StopWatchPage.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <optional>

namespace {
// Collects what a widget is asked to paint.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintRecorder() override { m_widget->removeEventFilter(this); }
    QList<QRegion> paints;
    int count() const { return paints.size(); }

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
    ShownPage() : page(clock), display(page.SWTime)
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
        const int before = display.count();
        page.Timer2Timer();
        if (display.count() > before)
            lastPainted = clock.ticks;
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

    // The tick after `ms`, as the screen then shows it: the empty text when it shows what it
    // should, else what is wrong. A tick painted shows the page as a whole repaint would; one
    // that waits comes within a frame of the last tick painted and changes nothing.
    QString checkedTickAfter(quint32 ms);
    // What the screen shows once the stopwatch is stopped, the same way.
    QString checkedStop();

    FakeTimeSource clock;
    TStopWatchPage page;
    PaintRecorder display;
    std::optional<quint32> lastPainted; // when a tick was last painted, on the fake counter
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

QString ShownPage::checkedTickAfter(quint32 ms)
{
    const QString before = page.SWTime->text();
    const QImage screenBefore = onScreen();
    const int paintsBefore = display.count();
    tickAfter(ms);
    const QString step = QStringLiteral("%1 -> %2: ").arg(before, page.SWTime->text());
    if (display.count() > paintsBefore) {
        const QString difference = FirstDifference(onScreen(), repaintedWhole());
        return difference.isEmpty() ? QString() : step + difference;
    }
    if (!lastPainted || clock.ticks - *lastPainted >= 17)
        return step + QStringLiteral("not painted a frame after the last paint");
    const QString difference = FirstDifference(onScreen(), screenBefore);
    if (!difference.isEmpty())
        return step + QStringLiteral("changed unpainted: ") + difference;
    return {};
}

QString ShownPage::checkedStop()
{
    const int paintsBefore = display.count();
    page.StopClick();
    if (display.count() == paintsBefore && lastPainted != clock.ticks)
        return QStringLiteral("the last tick not painted at Stop");
    QCoreApplication::processEvents(); // the buttons' new looks
    const QString difference = FirstDifference(onScreen(), repaintedWhole());
    return difference.isEmpty() ? QString() : QStringLiteral("stopped at %1: %2").arg(
                                                  page.SWTime->text(), difference);
}

class StopWatchDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void screenShowsWhatAWholeRepaintShows_data();
    void screenShowsWhatAWholeRepaintShows();
    void aTickRepaintsTheLastDigitsOnly();
    void aWaitingTickIsPaintedWithinTwoFrames();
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

    // No turn of the event loop: the tick itself has put the new digits on the screen, or
    // left them for the next.
    for (const quint32 step : steps)
        QCOMPARE(shown.checkedTickAfter(step), QString());
    QCOMPARE(shown.checkedStop(), QString());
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
    QCOMPARE(qRound(display.screen()->refreshRate()), 60); // what the counts below assume
    PaintRecorder running(&display);
    PaintRecorder lap(shown.page.LapTime);
    PaintRecorder page(&shown.page);
    for (int i = 0; i < 5; ++i) // 1.240 to 1.280: the hundredths alone change
        shown.tickAfter(10);
    // Every text is set; of ticks 10 ms apart a 60 Hz screen paints every other one (1.250,
    // 1.270), and Stop paints the last.
    QCOMPARE(display.text(), QStringLiteral(" 0:00:01.280"));
    QCOMPARE(running.count(), 2);
    QVERIFY(lap.paints.isEmpty());
    QVERIFY(page.paints.isEmpty());
    shown.page.StopClick(); // and with it the buttons' new looks
    QCOMPARE(running.count(), 3);

    // Small repaints at the right end of the display, within its frame and lower than it;
    // neither the lap time nor the page around them was touched.
    const QRect inside = display.contentsRect();
    for (const QRegion &painted : running.paints) {
        const QRect box = painted.boundingRect();
        QVERIFY2(inside.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x())
                                                      .arg(box.y()).arg(box.width()).arg(box.height())));
        QVERIFY(box.left() > inside.left() + inside.width() * 2 / 3);
        QVERIFY(box.height() < inside.height());
    }
    QCoreApplication::processEvents();
    QCOMPARE(running.count(), 3); // nothing left waiting
    QCOMPARE(shown.page.LapTime->text(), QStringLiteral(" 0:00:01.230"));
}

// A tick that waited for the next frame and has no next tick (the timer held up, say) is not
// left unpainted.
void StopWatchDisplayTest::aWaitingTickIsPaintedWithinTwoFrames()
{
    ShownPage shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));
    shown.tickAfter(0);
    QCOMPARE(shown.checkedTickAfter(500), QString());
    QCOMPARE(shown.checkedTickAfter(10), QString()); // waits
    QVERIFY(!FirstDifference(shown.onScreen(), shown.repaintedWhole()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(FirstDifference(shown.onScreen(), shown.repaintedWhole()),
                              QString(), 2000);
    QCOMPARE(shown.page.SWTime->text(), QStringLiteral(" 0:00:00.510"));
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
    for (int i = 0; i < 111; ++i)
        QCOMPARE(shown.checkedTickAfter(11), QString());
    QCOMPARE(shown.checkedStop(), QString());
}

QTEST_MAIN(StopWatchDisplayTest)
#include "tst_stopwatchdisplay.moc"
