#include "MessageCollector.h"
#include "about/AboutTexts.h"
#include "about/AboutUnit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {
const QColor navy(0x00, 0x00, 0x80);
const QColor aqua(0x00, 0xff, 0xff);

// A pixel of navy text on white, antialiased or not: navy blended with white keeps red and
// green equal, where the banner's blues all have more green than red.
bool isNavyInk(QRgb pixel)
{
    return qAbs(qRed(pixel) - qGreen(pixel)) <= 4 && qBlue(pixel) > qRed(pixel) + 8;
}

// Rows of `image` where some pixel differs clearly from `background`: the ink's height.
int inkRows(const QImage &image, const QColor &background)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qMax(qAbs(pixel.red() - background.red()),
                     qMax(qAbs(pixel.green() - background.green()),
                          qAbs(pixel.blue() - background.blue()))) > 60) {
                ++rows;
                break;
            }
        }
    return rows;
}

// The ink height of a label's text drawn with no edge to cut it, in the label's colours.
int unclippedInkRows(const QLabel *label, const QColor &background)
{
    const QFontMetrics metrics(label->font());
    QImage canvas(metrics.horizontalAdvance(label->text()) + 40, metrics.height() * 3,
                  QImage::Format_RGB32);
    canvas.fill(background);
    QPainter painter(&canvas);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(20, metrics.height() * 2, label->text());
    painter.end();
    return inkRows(canvas, background);
}
} // namespace

// The about window itself: its frame, controls and captions, and the web-site button.
class AboutFormTest : public QObject
{
    Q_OBJECT
private slots:
    void frameIsAFixedCentredToolWindow();
    void controls_data();
    void controls();
    void closingKeysAndButtons_data();
    void closingKeysAndButtons();
    void panelAndCommentStripColours();
    void bannerIsDarkWithALightBandUnderTheName();
    void captionsFitTheirLabelsWhole_data();
    void captionsFitTheirLabelsWhole();
    void webButton_data();
    void webButton();
};

void AboutFormTest::frameIsAFixedCentredToolWindow()
{
    TAboutForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("About"));
    QCOMPARE(form.windowType(), Qt::Tool);
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        QVERIFY2(!form.windowFlags().testFlag(hint), QByteArray::number(int(hint), 16));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowTitleHint));
    QCOMPARE(form.size(), QSize(367, 202));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(!form.windowIcon().pixmap(32, 32).isNull());

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    const QPoint windowCentre = form.frameGeometry().center();
    QVERIFY2((windowCentre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                            .arg(windowCentre.x())
                            .arg(windowCentre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
    QCOMPARE(form.focusWidget(), form.BitBtn1);
    QVERIFY(form.BitBtn1->isDefault());
    QVERIFY(!form.WebButton->isDefault());
    QCOMPARE(form.WebButton->cursor().shape(), Qt::PointingHandCursor);
}

void AboutFormTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");

    const QColor none;
    QTest::newRow("Panel1") << "Panel1"
                            << "AboutForm" << QRect(0, 0, 367, 174) << QString() << 0 << false
                            << false << none;
    QTest::newRow("Image1") << "Image1"
                            << "Panel1" << QRect(6, 6, 355, 79) << QString() << 0 << false << false
                            << none;
    QTest::newRow("Product_Name") << "Product_Name"
                                  << "Panel1" << QRect(6, 73, 355, 40) << "Program Name" << 33
                                  << true << true << navy;
    QTest::newRow("Version") << "Version"
                             << "Panel1" << QRect(6, 113, 355, 23) << "Version" << 20 << true
                             << false << QColor(Qt::black);
    QTest::newRow("Copyright") << "Copyright"
                               << "Panel1" << QRect(6, 136, 355, 17) << "Copyright" << 15 << true
                               << false << navy;
    QTest::newRow("Comment") << "Comment"
                             << "Panel1" << QRect(6, 153, 355, 15) << "Comment" << 15 << true
                             << true << QColor(Qt::black);
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "AboutForm" << QRect(8, 177, 145, 24) << "OK" << 15 << false
                             << false << QColor(Qt::black);
    QTest::newRow("WebButton") << "WebButton"
                               << "AboutForm" << QRect(212, 176, 146, 25) << "Tarvik Web Site" << 0
                               << false << false << none;
}

void AboutFormTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    TAboutForm form;
    auto *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->geometry(), geometry);
    if (auto *label = qobject_cast<QLabel *>(control); label && !caption.isEmpty()) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->icon().isNull());
        if (colour.isValid())
            QCOMPARE(button->palette().color(QPalette::ButtonText), colour);
    }
    if (pixels) {
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().italic(), italic);
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    }
}

void AboutFormTest::closingKeysAndButtons_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("OK button") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Enter presses OK") << "enter" << int(QDialog::Accepted);
    QTest::newRow("Esc") << "escape" << int(QDialog::Rejected);
}

void AboutFormTest::closingKeysAndButtons()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    TAboutForm form;
    form.open();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (how == QLatin1String("ok"))
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(&form, Qt::Key_Return);
    else
        QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), result);
}

void AboutFormTest::panelAndCommentStripColours()
{
    TAboutForm form;
    const QImage window = form.grab().toImage();
    // The comment strip is aqua from edge to edge of its label, text or no text.
    QCOMPARE(window.pixelColor(7, 160), aqua);
    QCOMPARE(window.pixelColor(360, 160), aqua);
    // Inside the bevels the panel is in the window colour.
    QCOMPARE(window.pixelColor(8, 125), QColor(Qt::white));
    // The bevels frame the panel: shadow on the outer bevel's upper left and on the inner
    // bevel's lower right.
    for (const QPoint shadow : {QPoint(0, 90), QPoint(90, 0), QPoint(362, 90), QPoint(90, 169)})
        QVERIFY2(window.pixelColor(shadow).lightness() < 200,
                 qPrintable(QStringLiteral("%1,%2").arg(shadow.x()).arg(shadow.y())));
}

void AboutFormTest::bannerIsDarkWithALightBandUnderTheName()
{
    TAboutForm form;
    form.setCaptions(AboutCaptionsFor(MeridaneAboutProperties()));
    QVERIFY(!form.Image1->pixmap().isNull());

    const QImage panel = form.Panel1->grab().toImage();
    // The banner's upper part is a dark ground (the name on it is white, so sample the left
    // edge, away from the text).
    const QColor ground = panel.pixelColor(8, 10);
    QVERIFY2(ground.lightness() < 90, qPrintable(ground.name()));
    // The product name reaches up into the banner's last rows, which must be light for the
    // navy name to read, and the name must be drawn over them, not under.
    bool nameInOverlap = false;
    for (int y = 73; y < 85; ++y)
        for (int x = 6; x < 361; ++x) {
            const QRgb pixel = panel.pixel(x, y);
            if (isNavyInk(pixel))
                nameInOverlap = true;
            else
                QVERIFY2(qGray(pixel) > 200,
                         qPrintable(QStringLiteral("dark banner at %1,%2").arg(x).arg(y)));
        }
    QVERIFY(nameInOverlap);
}

void AboutFormTest::captionsFitTheirLabelsWhole_data()
{
    QTest::addColumn<AboutProperties>("properties");

    AboutProperties defaulted;
    ApplyAboutDefaults(defaulted, QStringLiteral("Meridane - 10:15:00"));
    QTest::newRow("main window's texts") << MeridaneAboutProperties();
    QTest::newRow("defaults") << defaulted;
    QTest::newRow("long texts") << AboutProperties{
        QStringLiteral("Meridane World Clock Deluxe"), QStringLiteral("2.2 build 1999.12.31"),
        QStringLiteral("Copyright (C) 1995-2026 The Meridane developers, all rights reserved"),
        QStringLiteral("The Meridane and Internet Time synchronizer for every desktop")};
}

void AboutFormTest::captionsFitTheirLabelsWhole()
{
    QFETCH(AboutProperties, properties);

    TAboutForm form;
    const AboutCaptions captions = AboutCaptionsFor(properties);
    form.setCaptions(captions);
    QCOMPARE(form.windowTitle(), captions.windowTitle);
    const struct {
        QLabel *label;
        QString text;
    } shown[] = {{form.Product_Name, captions.productName},
                 {form.Version, captions.version},
                 {form.Copyright, captions.copyright},
                 {form.Comment, captions.comment}};
    for (const auto &[label, text] : shown) {
        QCOMPARE(label->text(), text);
        // Lower than a line of their fonts, the labels must still show every row of ink.
        const QImage drawn = label->grab().toImage();
        const QColor background = drawn.pixelColor(0, 0);
        QVERIFY2(inkRows(drawn, background) == unclippedInkRows(label, background),
                 qPrintable(QStringLiteral("%1 shows %2 of %3 rows of its text")
                                .arg(label->objectName())
                                .arg(inkRows(drawn, background))
                                .arg(unclippedInkRows(label, background))));
        QVERIFY2(label->sizeHint().width() <= label->width(),
                 qPrintable(QStringLiteral("%1 needs %2 px of %3")
                                .arg(label->objectName())
                                .arg(label->sizeHint().width())
                                .arg(label->width())));
    }
}

void AboutFormTest::webButton_data()
{
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("browser starts") << true << QStringList();
    QTest::newRow("no browser") << false
                                << QStringList{
                                       QStringLiteral("Could not execute Browser properly\r\n"
                                                      "Please start your web browser and\r\n"
                                                      "visit https://meridane.example.org/ ")};
}

void AboutFormTest::webButton()
{
    QFETCH(bool, browserStarts);
    QFETCH(QStringList, messages);

    MessageCollector collected;
    TAboutForm form;
    form.messageCaption = QStringLiteral("Meridane - 10:15:00");
    QList<QUrl> opened;
    form.openUrl = [&](const QUrl &address) {
        opened << address;
        return browserStarts;
    };
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(form.WebButton, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://meridane.example.org/"))});
    QCOMPARE(collected.texts(), messages);
    for (const UserMessage &message : collected.messages) {
        QCOMPARE(message.caption, QStringLiteral("Meridane - 10:15:00"));
        QCOMPARE(message.kind, UserMessage::Kind::Information);
    }
    // The window stays open either way, still waiting for OK.
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

QTEST_MAIN(AboutFormTest)
#include "tst_aboutform.moc"
