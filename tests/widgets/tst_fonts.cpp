#include "widgets/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>

// A label's font made smaller until its texts fit.
class FontsTest : public QObject
{
    Q_OBJECT
private slots:
    void fitPicksTheLargestSizeThatFits_data();
    void fitPicksTheLargestSizeThatFits();
    void fontBelowTheSmallestSizeIsLeftAlone();
};

namespace
{
// The plain search: every size from the font's own downwards, until the texts fit.
QFont fittedOneSizeAtATime(QLabel &label, QFont font, const QStringList &texts, int width)
{
    for (int pixels = font.pixelSize(); pixels >= 8; --pixels) {
        font.setPixelSize(pixels);
        label.setFont(font);
        int widest = 0;
        for (const QString &text : texts) {
            label.setText(text);
            widest = std::max(widest, label.sizeHint().width());
        }
        if (widest <= width)
            break;
    }
    return label.font();
}

void makeLabel(QLabel &label, bool framed, int margin)
{
    label.setText(QStringLiteral("00:00:00"));
    if (framed)
        label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setMargin(margin);
}
} // namespace

void FontsTest::fitPicksTheLargestSizeThatFits_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<int>("margin");

    // The fonts and texts the windows fit, each tried at every width from none to more
    // than the texts need at full size.
    QTest::newRow("zone clock") << WindowsFont(QStringLiteral("MS Sans Serif"), 20, true)
                                << QStringList{QStringLiteral("12:00:00am"), QStringLiteral("12:00:00pm")}
                                << true << 0;
    QTest::newRow("planned moment, italic")
        << WindowsFont(QStringLiteral("MS Sans Serif"), 20, true, true)
        << QStringList{QStringLiteral("Wed 12:00am -1"), QStringLiteral("Wed 00:00 +1")} << false
        << 0;
    QTest::newRow("countdown") << WindowsFont(QStringLiteral("Tahoma"), 33)
                               << QStringList{QStringLiteral("365 days 23:59:59")} << true << 0;
    QTest::newRow("daylight saving name")
        << ArialFont(15, true, true)
        << QStringList{QStringLiteral("Central European Summer Time")} << false << 0;
    QTest::newRow("next eclipse") << ArialFont(17, true)
                                  << QStringList{QStringLiteral("1/21/00 4:47:13 UTC")} << true << 0;
    // Much room around the text that does not shrink with it: a guess in proportion to the
    // whole width comes out several pixels too small.
    QTest::newRow("wide margins") << WindowsFont(QStringLiteral("Tahoma"), 33)
                                  << QStringList{QStringLiteral("365 days 23:59:59")} << true << 40;
    QTest::newRow("smallest above the floor") << ArialFont(9)
                                              << QStringList{QStringLiteral("Lunar")} << false << 0;
}

void FontsTest::fitPicksTheLargestSizeThatFits()
{
    QFETCH(QFont, font);
    QFETCH(QStringList, texts);
    QFETCH(bool, framed);
    QFETCH(int, margin);

    QLabel plain;
    makeLabel(plain, framed, margin);
    const int fullWidth = [&] {
        QLabel measured;
        makeLabel(measured, framed, margin);
        measured.setFont(font);
        int widest = 0;
        for (const QString &text : texts) {
            measured.setText(text);
            widest = std::max(widest, measured.sizeHint().width());
        }
        return widest;
    }();
    QVERIFY(fullWidth > 0);

    QList<int> sizesSeen;
    for (int width = -1; width <= fullWidth + 2; ++width) {
        const QFont expected = fittedOneSizeAtATime(plain, font, texts, width);
        QLabel label;
        makeLabel(label, framed, margin);
        FitLabelFont(&label, font, texts, width);
        QVERIFY2(label.font() == expected,
                 qPrintable(QStringLiteral("width %1: %2 px, one size at a time %3 px")
                                .arg(width)
                                .arg(label.font().pixelSize())
                                .arg(expected.pixelSize())));
        QCOMPARE(label.text(), QStringLiteral("00:00:00"));
        if (!sizesSeen.contains(expected.pixelSize()))
            sizesSeen << expected.pixelSize();
    }
    // Every size from the smallest up to the font's own was an answer somewhere.
    QCOMPARE(sizesSeen.size(), font.pixelSize() - 8 + 1);
}

void FontsTest::fontBelowTheSmallestSizeIsLeftAlone()
{
    QLabel label(QStringLiteral("Lunar"));
    const QFont before = label.font();
    FitLabelFont(&label, ArialFont(7), {QStringLiteral("a rather long text")}, 10);
    QCOMPARE(label.font(), before);
    QCOMPARE(label.text(), QStringLiteral("Lunar"));
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
