#include "PageWindow.h"
#include "pages/CalendarPage.h"
#include "pages/StopWatchPage.h"

#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The StopWatch page in the main window: its buttons, and the running time it measures with
// the PC's millisecond counter. The tests call the 10 ms tick themselves after moving the
// fake counter, so the time shown is exactly what the counter says.
class StopWatchPageTest : public QObject
{
    Q_OBJECT
private slots:
    void readyAfterCreation();
    void buttonsCarryTheMediaGlyphsWhenShown();
    void runsStopsAndCatchesUp();
    void lapAndResetWhileRunning();
    void counterWrapAddsTheShortInterval_data();
    void counterWrapAddsTheShortInterval();
    void enterPressesStartOnThisPageOnly();
    void closingTheWindowStopsTheTimer();
    void enterThroughTheFocusedControl();
};

namespace {
struct StopWatchWindow : PageWindow {
    StopWatchWindow()
    {
        setLocal(QDate(1999, 7, 1), QTime(13, 5, 9));
        start();
        page = form->StopWatch;
        form->PageControl1->setCurrentWidget(page); // where its buttons are clicked
    }
    // The counter moves on by `ms` and the page's timer comes.
    void tickAfter(quint32 ms)
    {
        clock.ticks += ms;
        page->Timer2Timer();
    }
    TStopWatchPage *page = nullptr;
};

bool running(const TStopWatchPage &page)
{
    return page.Timer2.isActive() && !page.Start->isEnabled() && page.Stop->isEnabled();
}
bool stopped(const TStopWatchPage &page)
{
    return !page.Timer2.isActive() && page.Start->isEnabled() && !page.Stop->isEnabled();
}
} // namespace

void StopWatchPageTest::readyAfterCreation()
{
    StopWatchWindow w;
    QCOMPARE(w.page->SWTime->text(), QStringLiteral("0:00:00.000"));
    QCOMPARE(w.page->LapTime->text(), QStringLiteral("0:00:00.000"));
    QVERIFY(stopped(*w.page));
    QVERIFY(w.page->Lap->isEnabled());
    QVERIFY(w.page->Reset->isEnabled());
}

void StopWatchPageTest::buttonsCarryTheMediaGlyphsWhenShown()
{
    StopWatchWindow w;
    QVERIFY(w.page->isVisible());
    const struct {
        QPushButton *button;
        QStyle::StandardPixmap glyph;
        const char *themeIcon;
    } expected[] = {
        {w.page->Start, QStyle::SP_MediaPlay, "media-playback-start"},
        {w.page->Stop, QStyle::SP_MediaStop, "media-playback-stop"},
        {w.page->Lap, QStyle::SP_MediaSkipForward, "media-skip-forward"},
        {w.page->Reset, QStyle::SP_MediaSkipBackward, "media-skip-backward"},
    };
    QList<QImage> seen;
    for (const auto &entry : expected) {
        const QIcon glyph = QIcon::fromTheme(QLatin1String(entry.themeIcon),
                                             w.page->style()->standardIcon(entry.glyph));
        const QSize size = entry.button->iconSize();
        const QImage shown = entry.button->icon().pixmap(size).toImage();
        QVERIFY2(!shown.isNull(), entry.themeIcon);
        QCOMPARE(shown, glyph.pixmap(size).toImage());
        QVERIFY2(!seen.contains(shown), entry.themeIcon);
        seen << shown;
    }
}

void StopWatchPageTest::runsStopsAndCatchesUp()
{
    StopWatchWindow w;
    TStopWatchPage &page = *w.page;

    page.Start->click();
    QVERIFY(running(page));
    QCOMPARE(page.Timer2.interval(), 10);

    w.tickAfter(0); // the first tick only takes the counter's reading
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.000"));
    w.tickAfter(10);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.010"));
    // A late tick counts what the counter says, not one interval.
    w.tickAfter(37);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.047"));

    page.Stop->click();
    QVERIFY(stopped(page));
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.047"));

    // Started again 30 s later: the first tick catches up the whole time since the last one.
    w.clock.ticks += 30000;
    page.Start->click();
    QVERIFY(running(page));
    w.tickAfter(3);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:30.050"));

    // Minutes and hours carry over in one long tick.
    w.tickAfter(2 * 3600 * 1000 + 59 * 60 * 1000 + 29 * 1000 + 950);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 3:00:00.000"));
    QCOMPARE(page.LapTime->text(), QStringLiteral("0:00:00.000"));
}

void StopWatchPageTest::lapAndResetWhileRunning()
{
    StopWatchWindow w;
    TStopWatchPage &page = *w.page;
    page.Start->click();
    w.tickAfter(0);
    w.tickAfter(1234);

    page.Lap->click();
    QCOMPARE(page.LapTime->text(), QStringLiteral(" 0:00:01.234"));
    w.tickAfter(1000);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:02.234"));
    QCOMPARE(page.LapTime->text(), QStringLiteral(" 0:00:01.234")); // the lap stays

    page.Reset->click();
    QCOMPARE(page.SWTime->text(), QStringLiteral("0:00:00.000"));
    QCOMPARE(page.LapTime->text(), QStringLiteral("0:00:00.000"));
    QVERIFY(running(page));
    w.tickAfter(500); // counting starts afresh from this tick
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.000"));
    w.tickAfter(7);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.007"));

    // Reset while stopped: zero, and the next run starts from its own first tick.
    page.Stop->click();
    page.Reset->click();
    QVERIFY(stopped(page));
    QCOMPARE(page.SWTime->text(), QStringLiteral("0:00:00.000"));
    w.clock.ticks += 60000;
    page.Start->click();
    w.tickAfter(0);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.000"));
}

void StopWatchPageTest::counterWrapAddsTheShortInterval_data()
{
    QTest::addColumn<quint32>("before");
    QTest::addColumn<quint32>("after");
    QTest::addColumn<QString>("shown");

    QTest::newRow("4294967290 to 6") << 4294967290u << 6u << " 0:00:00.012";
    QTest::newRow("4294967295 to 0") << 4294967295u << 0u << " 0:00:00.001";
    QTest::newRow("4294966296 to 999") << 4294966296u << 999u << " 0:00:01.999";
}

void StopWatchPageTest::counterWrapAddsTheShortInterval()
{
    QFETCH(quint32, before);
    QFETCH(quint32, after);
    QFETCH(QString, shown);

    StopWatchWindow w;
    w.clock.ticks = before;
    w.page->Start->click();
    w.page->Timer2Timer();
    w.clock.ticks = after;
    w.page->Timer2Timer();
    QCOMPARE(w.page->SWTime->text(), shown);
}

void StopWatchPageTest::enterPressesStartOnThisPageOnly()
{
    StopWatchWindow w;
    TMainForm &form = *w.form;
    TStopWatchPage &page = *w.page;

    // Another page in front: Enter leaves the stopwatch alone.
    form.PageControl1->setCurrentWidget(form.LocalTime);
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Enter);
    QVERIFY(stopped(page));

    form.PageControl1->setCurrentWidget(&page);
    QTest::keyClick(&form, Qt::Key_Return);
    QVERIFY(running(page));

    // Running, Start is disabled: Enter does not stop or restart it.
    w.tickAfter(0);
    w.tickAfter(250);
    QTest::keyClick(&form, Qt::Key_Enter);
    QVERIFY(running(page));
    w.tickAfter(250);
    QCOMPARE(page.SWTime->text(), QStringLiteral(" 0:00:00.500"));

    // The keypad's Enter presses Start too.
    page.Stop->click();
    QVERIFY(stopped(page));
    QTest::keyClick(&form, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(running(page));
}

void StopWatchPageTest::closingTheWindowStopsTheTimer()
{
    StopWatchWindow w;
    w.page->Start->click();
    QVERIFY(w.page->Timer2.isActive());
    QVERIFY(w.form->close());
    QVERIFY(!w.form->isVisible());
    QVERIFY(!w.page->Timer2.isActive());
    QVERIFY(w.messages.texts().isEmpty());
}

void StopWatchPageTest::enterThroughTheFocusedControl()
{
    // Enter goes first to the control with the focus; those that do not take it pass it on
    // to the window. The user picked the page with a click on its tab.
    StopWatchWindow w;
    TMainForm &form = *w.form;
    form.PageControl1->setCurrentWidget(form.LocalTime);
    QTabBar *tabs = form.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(form.PageControl1->indexOf(w.page)).center());
    QCOMPARE(form.PageControl1->currentWidget(), w.page);
    QTest::keyClick(tabs, Qt::Key_Return);
    QVERIFY(running(*w.page));

    // A check box does not take Enter either: the stopwatch starts, the box stays as it was.
    w.page->Stop->click();
    QTest::keyClick(form.Display24Hour, Qt::Key_Return);
    QVERIFY(running(*w.page));
    QVERIFY(!form.Display24Hour->isChecked());
}

QTEST_MAIN(StopWatchPageTest)
#include "tst_stopwatchpage.moc"
