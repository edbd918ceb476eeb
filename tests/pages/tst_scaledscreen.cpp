#include "PageWindow.h"
#include "pages/AstronomicalPage.h"
#include "pages/EclipseMapWindows.h"
#include "timezones/InternationalPage.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The windows on a screen that scales by 1.5, as many laptops do.
class ScaledScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void picturesAreDrawnForTheScreen();
    void zoneClocksKeepTheirDigitsInsideEvenlySpacedBoxes();
};

void ScaledScreenTest::picturesAreDrawnForTheScreen()
{
    PageWindow w;
    w.setLocal(QDate(1999, 7, 1), QTime(13, 5, 9));
    TMainForm &form = w.start();
    QCOMPARE(form.devicePixelRatioF(), 1.5);

    // The moon of the day, from the data folder, and both eclipse maps, from the program:
    // each in pixels enough for the screen rather than enlarged from the small picture.
    const QPixmap moon = form.Astronomical->MoonPhase->pixmap();
    QCOMPARE(moon.devicePixelRatio(), 2.0);
    QCOMPARE(moon.size(), QSize(200, 200));
    // The sun and the eclipse maps' glyph are kept at the size they are shown at, in the
    // screen's pixels: sharp, and no larger in memory than what is drawn.
    const QLabel *sun = form.Astronomical->Image1;
    QCOMPARE(sun->pixmap().deviceIndependentSize().toSize(), sun->size());
    QCOMPARE(sun->pixmap().size(), sun->size() * 1.5);
    const QPushButton *mapButton = form.Astronomical->EclipseMap;
    const QPixmap glyph = mapButton->icon().pixmap(mapButton->iconSize(), 1.5);
    QCOMPARE(glyph.width(), qRound(mapButton->iconSize().width() * 1.5));
    TForm1 total;
    TForm2 partial;
    for (TEclipseMapWindow *map : {static_cast<TEclipseMapWindow *>(&total),
                                   static_cast<TEclipseMapWindow *>(&partial)}) {
        const QPixmap picture = map->Image1->pixmap();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QVERIFY2(picture.width() >= 1.5 * map->Image1->width(), qPrintable(map->objectName()));
    }
}

void ScaledScreenTest::zoneClocksKeepTheirDigitsInsideEvenlySpacedBoxes()
{
    PageWindow w;
    w.setLocal(QDate(1999, 7, 1), QTime(13, 5, 9));
    TMainForm &form = w.start();
    form.PageControl1->setCurrentWidget(form.International);
    TInternationalPage &page = *form.International;
    for (QLabel *clock : page.CityTime)
        clock->setText(QStringLiteral("12:00:00pm")); // the widest text

    const QImage shot = page.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QCOMPARE(ratio, 1.5);
    const QRgb background = qRgb(0, 0, 0);

    // Down a column just inside the boxes' left edges, clear of the digits: box, gap, box...
    // all alike.
    const QLabel *first = page.CityTime[0];
    const int x = int(std::ceil((first->x() + first->contentsRect().left()) * ratio)) + 1;
    QList<int> boxes, gaps;
    bool inBox = false;
    int run = 0;
    const int top = int(first->y() * ratio) - 2;
    const int bottom = int((page.CityTime[5]->geometry().bottom() + 1) * ratio) + 2;
    for (int y = top; y <= bottom; ++y) {
        const bool box = shot.pixel(x, y) == background;
        if (box != inBox && run > 0)
            (inBox ? boxes : gaps).append(run), run = 0;
        inBox = box;
        ++run;
    }
    QCOMPARE(boxes.size(), 6);
    gaps = gaps.mid(1); // above the first box
    QCOMPARE(gaps.size(), 5);
    for (int i = 1; i < 6; ++i)
        QCOMPARE(boxes[i], boxes[0]);
    for (int i = 1; i < 5; ++i)
        QCOMPARE(gaps[i], gaps[0]);

    // Beside the digits, a strip of the box's own black on either side (the frame's line,
    // a pixel and a half wide here, may shade the first device pixel inside it).
    for (const QLabel *clock : page.CityTime) {
        const QRect inside = clock->contentsRect().translated(clock->pos());
        const int left = int(std::ceil(inside.left() * ratio)) + 1;
        const int right = int(std::floor((inside.right() + 1) * ratio)) - 2;
        for (int y = int(std::ceil(inside.top() * ratio)) + 1; y < int((inside.bottom() + 1) * ratio) - 1; ++y) {
            for (int dx = 0; dx < 2; ++dx) {
                QVERIFY2(shot.pixel(left + dx, y) == background && shot.pixel(right - dx, y) == background,
                         qPrintable(QStringLiteral("%1: digits at the edge of the box, row %2")
                                        .arg(clock->objectName())
                                        .arg(y)));
            }
        }
    }
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    ScaledScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledscreen.moc"
