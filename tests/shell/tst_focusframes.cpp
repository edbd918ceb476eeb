#include "../pages/PageWindow.h"
#include "pages/CalendarGrid.h"
#include "pages/CalendarPage.h"
#include "pages/AstronomicalPage.h"
#include "shell/SmallDisplay.h"
#include "timezones/InternationalPage.h"
#include "widgets/FocusMark.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// Where the keyboard focus is must show, on every control Tab stops at, in a light and a dark
// palette and on a screen of twice the pixels. The clock is frozen, so nothing but the focus
// changes between two pictures.

namespace {
// A dark desktop's palette, as a GTK dark theme hands it to Qt.
QPalette darkPalette()
{
    const QColor face(53, 53, 53), field(45, 45, 45), text(238, 238, 236);
    QPalette dark(face);
    dark.setColor(QPalette::Window, face);
    dark.setColor(QPalette::Button, face);
    dark.setColor(QPalette::Base, field);
    dark.setColor(QPalette::AlternateBase, face);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                            QPalette::BrightText, QPalette::ToolTipText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// The palette a test row runs in, set for the whole application while it lives.
struct AppPalette {
    explicit AppPalette(bool dark) : kept(QApplication::palette())
    {
        if (dark)
            QApplication::setPalette(darkPalette());
    }
    ~AppPalette() { QApplication::setPalette(kept); }
    QPalette kept;
};

// `control` (with its children) as a screen of `scale` device pixels per pixel shows it.
QImage picture(QWidget *control, qreal scale)
{
    QImage image(control->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    control->render(&image);
    return image;
}

// The controls Tab stops at in `root` as it is shown now (of a group of radio buttons, the
// chosen one).
QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    for (QWidget *control : root->findChildren<QWidget *>()) {
        if (!control->isVisible() || !control->isEnabled() || control->focusProxy() ||
            !(control->focusPolicy() & Qt::TabFocus) || control->isWindow())
            continue;
        const auto *radio = qobject_cast<QRadioButton *>(control);
        if (radio && radio->autoExclusive() && !radio->isChecked())
            continue;
        stops << control;
    }
    return stops;
}

QString describe(const QWidget *control)
{
    return QStringLiteral("%1 (%2)").arg(control->objectName(),
                                         QLatin1String(control->metaObject()->className()));
}

// Whether the pixels that differ between `a` and `b` (of one size) run round the picture:
// along each of its four sides, within `depth` device pixels of the edge, over a third of
// the side's length at least. A digit or a caret that changes inside is no frame.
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
        return covered * 3 >= length - 2 * depth;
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

// Each way the main window can be shown: a page, and on the astronomical page each of its
// own pages.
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
    void smallDisplayTakesNoFocus();
};

void FocusFramesTest::displaysFrameTheirFocus()
{
    // The controls that draw no focus of their own (the clocks, the countdowns, the
    // calendar) carry a dotted frame just inside their edge while they have the focus.
    QFETCH(bool, dark);
    QFETCH(qreal, scale);
    const AppPalette palette(dark);
    PageWindow window;
    window.setLocal(QDate(2026, 3, 5), QTime(10, 2, 10), 3600);
    TMainForm &form = window.start();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Timer1Timer();

    QList<QWidget *> displays{form.TimeDisp, form.LocalTime->Cal};
    for (QLabel *clock : form.International->CityTime)
        displays << clock;
    for (QWidget *display : form.findChildren<QWidget *>())
        if (display->findChild<FocusMark *>(Qt::FindDirectChildrenOnly) && !displays.contains(display))
            displays << display;
    for (QWidget *display : displays) {
        const QString name = describe(display);
        form.PageControl1->setCurrentIndex(form.PageControl1->indexOf(display->parentWidget()) >= 0
                                               ? form.PageControl1->indexOf(display->parentWidget())
                                               : 0);
        QVERIFY2(display->isVisible(), qPrintable(name));
        QVERIFY2(display->findChild<FocusMark *>(Qt::FindDirectChildrenOnly), qPrintable(name));
        form.Synch->setFocus(Qt::TabFocusReason);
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
        // And goes with the focus.
        form.Synch->setFocus(Qt::TabFocusReason);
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
    if (astroPage >= 0)
        form.Astronomical->AstroPages->setCurrentIndex(astroPage);

    const QList<QWidget *> stops = tabStops(&form);
    QVERIFY(!stops.isEmpty());
    QStringList unmarked;
    for (QWidget *stop : stops) {
        // The focus elsewhere, far from this stop: on another stop that does not touch it.
        QWidget *away = nullptr;
        const QRect at(stop->mapTo(&form, QPoint(0, 0)), stop->size());
        for (QWidget *other : stops)
            if (other != stop && !other->isAncestorOf(stop) && !stop->isAncestorOf(other) &&
                !QRect(other->mapTo(&form, QPoint(0, 0)), other->size())
                     .adjusted(-6, -6, 6, 6)
                     .intersects(at)) {
                away = other;
                break;
            }
        QVERIFY2(away, qPrintable(describe(stop)));
        away->setFocus(Qt::TabFocusReason);
        const QImage without = picture(&form, 1);
        stop->setFocus(Qt::TabFocusReason);
        QVERIFY2(stop->hasFocus(), qPrintable(describe(stop)));
        const QImage with = picture(&form, 1);
        if (!differWithin(without, with, at.adjusted(-3, -3, 3, 3)))
            unmarked << describe(stop);
    }
    QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("no focus shown on ") +
                                            unmarked.join(QStringLiteral(", "))));
}

void FocusFramesTest::smallDisplayTakesNoFocus()
{
    // The small display only shows: Tab has nowhere to stop in it, so it needs no mark.
    TForm3 small;
    small.ShowCity(0, QStringLiteral("(UTC+01:00) Berlin"), QStringLiteral("12:00:00am"));
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    QVERIFY(tabStops(&small).isEmpty());
}

QTEST_MAIN(FocusFramesTest)
#include "tst_focusframes.moc"
