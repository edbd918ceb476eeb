#include "widgets/TabBarStyle.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The tab bars' own style: every caption whole, and a focus mark one can see.
class TabBarStyleTest : public QObject
{
    Q_OBJECT
private slots:
    void focusMarkIsDrawnInTheTextColour_data();
    void focusMarkIsDrawnInTheTextColour();
    void captionsKeepTheirRoom();
};

namespace {
struct Pages {
    explicit Pages(QSize captionRoom = QSize())
    {
        for (const char *caption : {"International Time", "Calendar", "Y2K"})
            pages.addTab(new QLabel(QString::fromLatin1(caption)), QString::fromLatin1(caption));
        pages.tabBar()->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
        UseTabBarStyle(&pages, captionRoom);
        pages.resize(520, 200);
        pages.show();
    }
    QTabWidget pages;
};
} // namespace

void TabBarStyleTest::focusMarkIsDrawnInTheTextColour_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(239, 239, 239) << QColor(0, 0, 0);
    QTest::newRow("dark") << QColor(53, 53, 53) << QColor(238, 238, 236);
}

void TabBarStyleTest::focusMarkIsDrawnInTheTextColour()
{
    QFETCH(QColor, face);
    QFETCH(QColor, text);
    Pages p;
    QPalette colours(face);
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::ButtonText, text);
    p.pages.setPalette(colours);
    p.pages.setCurrentIndex(1);
    QTabBar *bar = p.pages.tabBar();

    QApplication::setActiveWindow(&p.pages);
    bar->clearFocus();
    QVERIFY(!bar->hasFocus());
    const QImage before = bar->grab().toImage();
    bar->setFocus(Qt::TabFocusReason);
    QVERIFY(bar->hasFocus());
    const QImage after = bar->grab().toImage();

    // The mark is a line in the text colour around the current caption: as many new pixels
    // of that colour as the tab is wide, at the least, and none in the other tabs.
    const QRect current = bar->tabRect(1);
    int marked = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y) || QColor(after.pixel(x, y)) != text)
                continue;
            QVERIFY2(current.contains(x, y), qPrintable(QStringLiteral("mark at %1,%2").arg(x).arg(y)));
            ++marked;
        }
    }
    QVERIFY2(marked >= current.width(), qPrintable(QString::number(marked)));
}

void TabBarStyleTest::captionsKeepTheirRoom()
{
    // Compact tabs still leave room around every caption, so no separator cuts a letter.
    Pages p(QSize(12, 6));
    QTabBar *bar = p.pages.tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const int caption = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
        QVERIFY2(bar->tabRect(i).width() >= caption + 8, qPrintable(bar->tabText(i)));
    }
}

QTEST_MAIN(TabBarStyleTest)
#include "tst_tabbarstyle.moc"
