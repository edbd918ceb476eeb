#include "widgets/SharpPictures.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Pictures shown smaller than drawn: the copy made at the shown size where one lies beside.
class SharpPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void shownSizeNames_data();
    void shownSizeNames();
    void readsTheCopyMadeAtTheShownSize_data();
    void readsTheCopyMadeAtTheShownSize();
    void missingPictureGivesNone();
};

namespace
{
const QColor largeColour(200, 0, 0);
const QColor copyColour(0, 150, 0);
const QColor twiceCopyColour(0, 0, 200);

bool writePicture(const QString &path, QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}
} // namespace

void SharpPicturesTest::shownSizeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("twiceCopy");

    QTest::newRow("resource") << ":/pictures/sun.png" << QSize(109, 102)
                              << ":/pictures/sun-109x102.png" << ":/pictures/sun-109x102@2x.png";
    QTest::newRow("dotted folder") << "/a.b/map" << QSize(30, 21) << "/a.b/map-30x21"
                                   << "/a.b/map-30x21@2x.png";
}

void SharpPicturesTest::shownSizeNames()
{
    QFETCH(QString, name);
    QFETCH(QSize, shown);
    QFETCH(QString, copy);
    QFETCH(QString, twiceCopy);
    QCOMPARE(ShownSizeName(name, shown), copy);
    QCOMPARE(TwiceSizeName(ShownSizeName(name, shown)), twiceCopy);
}

void SharpPicturesTest::readsTheCopyMadeAtTheShownSize_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Qt::AspectRatioMode>("aspect");
    QTest::addColumn<QSize>("copySize");      // of the copy written beside, if any
    QTest::addColumn<QSize>("twiceCopySize"); // of the twice-size copy, if any
    QTest::addColumn<QColor>("colour");       // which picture was shown
    QTest::addColumn<QSize>("pixels");

    // The large picture is 200 × 100, shown at 20 × 12.
    const QSize none;
    QTest::newRow("copy at 1") << 1.0 << Qt::IgnoreAspectRatio << QSize(20, 12) << QSize(40, 24)
                               << copyColour << QSize(20, 12);
    QTest::newRow("twice-size copy at 2") << 2.0 << Qt::IgnoreAspectRatio << QSize(20, 12)
                                          << QSize(40, 24) << twiceCopyColour << QSize(40, 24);
    QTest::newRow("aspect kept") << 1.0 << Qt::KeepAspectRatio << QSize(20, 10) << QSize(40, 20)
                                 << copyColour << QSize(20, 10);
    QTest::newRow("large one scaled at 1.5") << 1.5 << Qt::IgnoreAspectRatio << QSize(20, 12)
                                             << QSize(40, 24) << largeColour << QSize(30, 18);
    QTest::newRow("no copy") << 1.0 << Qt::IgnoreAspectRatio << none << none << largeColour
                             << QSize(20, 12);
    QTest::newRow("no twice-size copy") << 2.0 << Qt::IgnoreAspectRatio << QSize(20, 12) << none
                                        << largeColour << QSize(40, 24);
    // A copy left over from an older layout is not stretched into the new one.
    QTest::newRow("copy of another size") << 1.0 << Qt::IgnoreAspectRatio << QSize(19, 12)
                                          << QSize(40, 24) << largeColour << QSize(20, 12);
    QTest::newRow("copy that ignored the aspect")
        << 1.0 << Qt::KeepAspectRatio << QSize(20, 12) << QSize(40, 24) << largeColour
        << QSize(20, 10);
}

void SharpPicturesTest::readsTheCopyMadeAtTheShownSize()
{
    QFETCH(qreal, ratio);
    QFETCH(Qt::AspectRatioMode, aspect);
    QFETCH(QSize, copySize);
    QFETCH(QSize, twiceCopySize);
    QFETCH(QColor, colour);
    QFETCH(QSize, pixels);

    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString large = dir.filePath(QStringLiteral("map.png"));
    const QSize shown(20, 12);
    QVERIFY(writePicture(large, QSize(200, 100), largeColour));
    if (copySize.isValid())
        QVERIFY(writePicture(ShownSizeName(large, shown), copySize, copyColour));
    if (twiceCopySize.isValid())
        QVERIFY(writePicture(TwiceSizeName(ShownSizeName(large, shown)), twiceCopySize,
                             twiceCopyColour));

    const QPixmap picture = ShownPicture(large, shown, ratio, aspect);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    const QImage image = picture.toImage();
    QCOMPARE(image.pixelColor(0, 0), colour);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), colour);
}

void SharpPicturesTest::missingPictureGivesNone()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Even a copy at the shown size is not taken without the picture it was made from.
    const QString large = dir.filePath(QStringLiteral("gone.png"));
    QVERIFY(writePicture(ShownSizeName(large, QSize(20, 12)), QSize(20, 12), copyColour));
    QVERIFY(ShownPicture(large, QSize(20, 12), 1.0).isNull());
}

QTEST_MAIN(SharpPicturesTest)
#include "tst_sharppictures.moc"
