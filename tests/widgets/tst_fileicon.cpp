#include "widgets/FileIcon.h"
#include "widgets/ProgramIcon.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

// Icons read from their files only when a size of them is drawn.
class FileIconTest : public QObject
{
    Q_OBJECT
private slots:
    void drawsTheClosestPicture_data();
    void drawsTheClosestPicture();
    void readsItsFilesWhenDrawn();
    void programIconHasEverySize();
    void windowIconIsTheProgramIconUpTo128();
};

namespace
{
const QColor small(200, 0, 0);
const QColor large(0, 0, 200);

QString writePicture(const QTemporaryDir &dir, int side, const QColor &color)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = dir.filePath(QStringLiteral("icon-%1.png").arg(side));
    if (!image.save(path))
        return {};
    return path;
}
} // namespace

void FileIconTest::drawsTheClosestPicture_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<QColor>("color");
    QTest::newRow("its own size") << QSize(16, 16) << QSize(16, 16) << small;
    QTest::newRow("smaller, from the next size up") << QSize(12, 12) << QSize(12, 12) << small;
    QTest::newRow("between, from the larger") << QSize(20, 20) << QSize(20, 20) << large;
    QTest::newRow("the larger") << QSize(48, 48) << QSize(48, 48) << large;
    QTest::newRow("beyond, never enlarged") << QSize(100, 100) << QSize(48, 48) << large;
    QTest::newRow("a wide box keeps it square") << QSize(40, 30) << QSize(30, 30) << large;
}

void FileIconTest::drawsTheClosestPicture()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, drawn);
    QFETCH(QColor, color);
    QTemporaryDir dir;
    // Listed largest first: the order given does not matter.
    const QIcon icon = FileIcon({{QSize(48, 48), writePicture(dir, 48, large)},
                                 {QSize(16, 16), writePicture(dir, 16, small)}});
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
    QCOMPARE(icon.actualSize(asked), drawn);
    const QImage image = icon.pixmap(asked).toImage();
    QCOMPARE(image.size(), drawn);
    QCOMPARE(image.pixelColor(drawn.width() / 2, drawn.height() / 2), color);
}

void FileIconTest::readsItsFilesWhenDrawn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("icon-16.png"));
    const QIcon icon = FileIcon({{QSize(16, 16), path}});
    // Nothing there yet: nothing is drawn, and nothing fails.
    QVERIFY(icon.pixmap(16).isNull());
    QCOMPARE(writePicture(dir, 16, small), path);
    QCOMPARE(icon.pixmap(16).toImage().pixelColor(8, 8), small);
    // A greyed icon is the same picture, drawn as the style greys one.
    QVERIFY(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage().pixelColor(8, 8) != small);
    QVERIFY(!icon.pixmap(QSize(16, 16), QIcon::Disabled).isNull());
}

void FileIconTest::programIconHasEverySize()
{
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QCOMPARE(sizes.size(), 8);
    for (const QSize &size : sizes) {
        const QPixmap picture = icon.pixmap(size);
        QCOMPARE(picture.size(), size);
    }
    // Drawn for a screen that doubles, the small sizes come from the larger pictures.
    const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
    QCOMPARE(sharp.size(), QSize(48, 48));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
}

// The windows' icon is the same picture without the largest size, which no window manager
// draws and which would make every window's creation hand the X server four times the data.
void FileIconTest::windowIconIsTheProgramIconUpTo128()
{
    const QIcon all = ProgramIcon();
    const QIcon windows = ProgramWindowIcon();
    QList<QSize> expected = all.availableSizes();
    expected.removeAll(QSize(256, 256));
    QCOMPARE(windows.availableSizes(), expected);
    QCOMPARE(windows.availableSizes().size(), 7);
    for (const QSize &size : expected)
        QCOMPARE(windows.pixmap(size).toImage(), all.pixmap(size).toImage());
}

QTEST_MAIN(FileIconTest)
#include "tst_fileicon.moc"
