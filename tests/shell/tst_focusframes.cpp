#include "../pages/PageWindow.h"
#include "DesktopPalettes.h"
#include "WindowControls.h"
#include "pages/CalendarGrid.h"
#include "pages/CalendarPage.h"
#include "pages/AstronomicalPage.h"
#include "shell/SmallDisplay.h"
#include "timezones/InternationalPage.h"
#include "widgets/FocusMark.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>

// Where the keyboard focus is must show, on every control Tab stops at, in a light and a dark
// palette and on a screen of twice the pixels. The clock is frozen, so nothing but the focus
// changes between two pictures.

namespace {
// `control` (with its children) as a screen of `scale` device pixels per pixel shows it.
QImage picture(QWidget *control, qreal scale)
{
    QImage image(control->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    control->render(&image);
    return image;
}

// Whether the pixels that differ between `a` and `b` (of one size) run round the picture:
// along each of its four sides, within `depth` device pixels of the edge, over a quarter
// of the side's length at least (a dotted line inks one pixel in three). A digit or a caret that changes inside is no frame.
bool differInAFrame(const QImage &a, const QImage &b, int depth)
{
    const int w = a.width(), h = a.height();
    const auto sideCovered = [&](bool horizontal, bool nearEnd) {
        const int length = horizontal ? w : h;
        int covered = 0;
        for (int along = depth; along < length - depth; ++along) {
            for (int in = 0; in < depth; ++in) {
                const int across = nearEnd ? (horizontal ? h : w) - 1 - in : in;
                const int x = horizontal ? along : across;
                const int y = horizontal ? across : along;
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++covered;
                    break;
                }
            }
        }
        return covered * 4 >= length - 2 * depth;
    };
    return sideCovered(true, false) && sideCovered(true, true) && sideCovered(false, false) &&
           sideCovered(false, true);
}

// Whether anything differs between `a` and `b` within `area`.
bool differWithin(const QImage &a, const QImage &b, const QRect &area)
{
    const QRect inside = area & a.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

// The Tab stops of the window `root` that look the same with the focus as without, where
// they stand. The focus is first put on a stop that does not touch the one looked at.
QStringList unmarkedStops(QWidget *root)
{
    const QList<QWidget *> stops = TabStops(root);
    QStringList unmarked;
    for (QWidget *stop : stops) {
        const QRect at(stop->mapTo(root, QPoint(0, 0)), stop->size());
        QWidget *away = nullptr;
        for (QWidget *other : stops)
            if (other != stop && !other->isAncestorOf(stop) && !stop->isAncestorOf(other) &&
                !QRect(other->mapTo(root, QPoint(0, 0)), other->size())
                     .adjusted(-6, -6, 6, 6)
                     .intersects(at)) {
                away = other;
                break;
            }
        if (away)
            away->setFocus(Qt::TabFocusReason);
        else if (QApplication::focusWidget())
            QApplication::focusWidget()->clearFocus();
        const QImage without = picture(root, 1);
        stop->setFocus(Qt::TabFocusReason);
        // As after the Tab key (setFocus alone leaves it to the keys): styles mark the focus
        // that the keyboard moved, and not one a click put on a button.
        root->setAttribute(Qt::WA_KeyboardFocusChange);
        if (!stop->hasFocus() || !differWithin(without, picture(root, 1), at.adjusted(-3, -3, 3, 3)))
            unmarked << DescribeControl(stop);
    }
    return unmarked;
}

// Each way the main window can be shown: a page, and on the astronomical page each of its
// own pages (from 10 on, the meteor page with the shower of that number less 10 shown).
void addViews()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("astroPage");
    QTest::newRow("International Time") << 0 << -1;
    QTest::newRow("Network Time") << 1 << -1;
    QTest::newRow("Calendar") << 2 << -1;
    QTest::newRow("Astronomical, Lunar") << 3 << 0;
    QTest::newRow("Astronomical, Solar") << 3 << 1;
    QTest::newRow("Astronomical, Meteoric") << 3 << 2;
    QTest::newRow("Astronomical, Meteoric, last shower") << 3 << 12;
    QTest::newRow("StopWatch") << 4 << -1;
    QTest::newRow("Y2K") << 5 << -1;
}

void addLooks()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("light, scale 1") << false << 1.0;
    QTest::newRow("light, scale 2") << false << 2.0;
    QTest::newRow("dark, scale 1") << true << 1.0;
    QTest::newRow("dark, scale 2") << true << 2.0;
}
} // namespace

class FocusFramesTest : public QObject
{
    Q_OBJECT
private slots:
    void displaysFrameTheirFocus_data() { addLooks(); }
    void displaysFrameTheirFocus();
    void everyTabStopShowsItsFocus_data() { addViews(); }
    void everyTabStopShowsItsFocus();
    void smallDisplayShowsItsFocus();
};

void FocusFramesTest::displaysFrameTheirFocus()
{
    // The controls that draw no focus of their own (the clocks, the countdowns, the
    // calendar) carry a dotted frame just inside their edge while they have the focus.
    QFETCH(bool, dark);
    QFETCH(qreal, scale);
    std::optional<ScopedAppPalette> palette;
    if (dark)
        palette.emplace(DarkDesktopPalette());
    PageWindow window;
    window.setLocal(QDate(2026, 3, 5), QTime(10, 2, 10), 3600);
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Timer1Timer();

    QList<QWidget *> displays{form.TimeDisp, form.LocalTime->Cal};
    for (QLabel *clock : form.International->CityTime)
        displays << clock;
    for (QWidget *display : form.findChildren<QWidget *>())
        if (display->findChild<FocusMark *>(QString(), Qt::FindDirectChildrenOnly) && !displays.contains(display))
            displays << display;
    for (QWidget *display : displays) {
        const QString name = DescribeControl(display);
        BringToFront(display);
        QVERIFY2(display->isVisible(), qPrintable(name));
        QVERIFY2(display->findChild<FocusMark *>(QString(), Qt::FindDirectChildrenOnly), qPrintable(name));
        // The focus away on a check box: a push button that takes it takes the default
        // button's outline too.
        form.Display24Hour->setFocus(Qt::TabFocusReason);
        const QImage without = picture(display, scale);
        display->setFocus(Qt::TabFocusReason);
        QVERIFY2(display->hasFocus(), qPrintable(name));
        const QImage with = picture(display, scale);
        QVERIFY2(differInAFrame(without, with, int(5 * scale)),
                 qPrintable(name + QStringLiteral(" shows no frame when it has the focus")));
        // The frame stands out from what it is drawn on: the display's own colours.
        const QColor text = display->palette().color(display->foregroundRole());
        const QColor ground = display->palette().color(
            qobject_cast<TCCalendar *>(display) ? QPalette::Base : display->backgroundRole());
        QVERIFY2(text != ground, qPrintable(name));
        // And goes with the focus. (A push button also loses the default button's outline
        // when the focus leaves it outside a dialog: that is Qt's, and no part of the mark.)
        form.Display24Hour->setFocus(Qt::TabFocusReason);
        QVERIFY2(!display->findChild<FocusMark *>(QString(), Qt::FindDirectChildrenOnly)->isVisible(),
                 qPrintable(name));
        if (!qobject_cast<QPushButton *>(display))
            QVERIFY2(picture(display, scale) == without, qPrintable(name));
    }
}

void FocusFramesTest::everyTabStopShowsItsFocus()
{
    // Tab stop by stop through a page: each one looks different, where it stands, while it
    // has the focus.
    QFETCH(int, page);
    QFETCH(int, astroPage);
    PageWindow window;
    window.setLocal(QDate(2026, 3, 5), QTime(10, 2, 10), 3600);
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Timer1Timer();
    form.PageControl1->setCurrentIndex(page);
    if (astroPage >= 10) {
        form.Astronomical->AstroPages->setCurrentIndex(2);
        form.Astronomical->MeteorPages->setCurrentIndex(astroPage - 10);
    } else if (astroPage >= 0) {
        form.Astronomical->AstroPages->setCurrentIndex(astroPage);
    }

    const QStringList unmarked = unmarkedStops(&form);
    QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("no focus shown on ") +
                                            unmarked.join(QStringLiteral(", "))));
}

void FocusFramesTest::smallDisplayShowsItsFocus()
{
    TForm3 small;
    for (int row = 0; row < TForm3::Cities; ++row)
        small.ShowCity(row, QStringLiteral("(UTC+01:00) Berlin"), QStringLiteral("12:00:00am"));
    small.show();
    QVERIFY(QTest::qWaitForWindowActive(&small));
    QVERIFY(!TabStops(&small).isEmpty());
    const QStringList unmarked = unmarkedStops(&small);
    QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("no focus shown on ") +
                                            unmarked.join(QStringLiteral(", "))));
}

QTEST_MAIN(FocusFramesTest)
#include "tst_focusframes.moc"
