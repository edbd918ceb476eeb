#include "widgets/StockIcons.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>

// The Synch button's glyph looks as the style's reload icon looks, and follows the desktop's
// icon theme where there is one.
class StockIconsTest : public QObject
{
    Q_OBJECT
private slots:
    void withoutAThemeTheStylesOwnGlyph_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("24") << 24;
        QTest::newRow("32") << 32;
        QTest::newRow("48") << 48;
    }
    void withoutAThemeTheStylesOwnGlyph()
    {
        QFETCH(int, size);
        QIcon::setThemeName(QStringLiteral("hicolor"));
        const QStyle &style = *QApplication::style();
        const QIcon ours = RefreshIcon(style);
        QVERIFY(!ours.isNull());
        const QImage expected = style.standardIcon(QStyle::SP_BrowserReload).pixmap(size).toImage();
        QCOMPARE(ours.pixmap(size).toImage(), expected);
        for (const QIcon::Mode mode : {QIcon::Disabled, QIcon::Active})
            QCOMPARE(ours.pixmap(QSize(size, size), mode).toImage(),
                     style.standardIcon(QStyle::SP_BrowserReload).pixmap(QSize(size, size), mode).toImage());
    }

    void aDesktopThemeIsAskedThroughTheStyle()
    {
        // With a theme of the desktop's the style decides, theme icon or not.
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        const QStyle &style = *QApplication::style();
        QCOMPARE(RefreshIcon(style).name(), style.standardIcon(QStyle::SP_BrowserReload).name());
        QCOMPARE(RefreshIcon(style).pixmap(24).toImage(),
                 style.standardIcon(QStyle::SP_BrowserReload).pixmap(24).toImage());
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
};

QTEST_MAIN(StockIconsTest)
#include "tst_stockicons.moc"
