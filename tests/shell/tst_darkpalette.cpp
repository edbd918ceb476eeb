#include "DesktopPalettes.h"
#include "FakeTimeSource.h"
#include "ScratchDirectory.h"
#include "WindowControls.h"
#include "about/AboutUnit.h"
#include "shell/HelpWindow.h"
#include "shell/MainForm.h"
#include "shell/SmallDisplay.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The contrast ratio of two colours as the accessibility guidelines define it.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background the control's text actually sits on, as its window shows it: the middle
// colour by lightness of the control's inside, which is background wherever text covers less
// than half of it, also where the background is a gradient.
QColor paintedBackground(QWidget *control)
{
    QWidget *inside = control;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        inside = area->viewport();
    QWidget *window = control->window();
    const QImage shot = window->grab().toImage();
    const QRect area(inside->mapTo(window, inside->contentsRect().topLeft()),
                     inside->contentsRect().size());
    QList<QColor> pixels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            pixels.append(QColor::fromRgb(shot.pixel(x, y)));
    const auto middle = pixels.begin() + pixels.size() / 2;
    std::nth_element(pixels.begin(), middle, pixels.end(), [](const QColor &a, const QColor &b) {
        return luminance(a) < luminance(b);
    });
    return *middle;
}

QColor textColour(const QWidget *control)
{
    if (qobject_cast<const QAbstractScrollArea *>(control) || qobject_cast<const QLineEdit *>(control))
        return control->palette().color(QPalette::Text);
    return control->palette().color(control->foregroundRole());
}

// The main window on a fake clock in a scratch working directory, with its small display and
// the About box beside it: the windows whose texts are looked at.
struct Windows {
    Windows()
    {
        dir.copyProgramData();
        clock.setLocal(QDate(1999, 7, 1), QTime(13, 5, 9), 2 * 3600);
        Services services;
        services.clock = &clock;
        services.settingsFile = settings.filePath(QStringLiteral("Meridane.ini"));
        form = std::make_unique<TMainForm>(services);
        form->setSmallDisplay(&smallDisplay);
    }

    // The control called `control` of the window `window` ("main", "small" or "about"), shown
    // beside the main window after its first tick, its pages in front; null where there is
    // no such control.
    QWidget *show(const QString &window, const QString &control)
    {
        QWidget *top = window == QLatin1String("small")   ? static_cast<QWidget *>(&smallDisplay)
                       : window == QLatin1String("about") ? static_cast<QWidget *>(&about)
                                                          : form.get();
        form->show(); // runs the first tick
        top->show();
        QWidget *target = top->findChild<QWidget *>(control);
        if (target)
            BringToFront(target);
        return target;
    }

    ScratchDirectory dir;
    FakeTimeSource clock;
    QTemporaryDir settings;
    TForm3 smallDisplay;
    std::unique_ptr<TMainForm> form;
    TAboutForm about;
};
} // namespace

class DarkPaletteTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fixedColoursStandOut_data();
    void fixedColoursStandOut();
    void helpDocumentTakesThePalette();
    void faceTextsSitOnALightFace_data();
    void faceTextsSitOnALightFace();
};

void DarkPaletteTest::initTestCase()
{
    QApplication::setPalette(DarkDesktopPalette());
}

void DarkPaletteTest::fixedColoursStandOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    // Texts coloured on a background of the desktop's: each brings its own now.
    for (const char *name : {"TimeDisp", "DayLightSavings", "Display24Hour", "Month", "Cal",
                             "UTC", "Memo11", "Y2KMonthCountDown", "Y2KCountDown"})
        QTest::newRow(name) << "main" << name;
    QTest::newRow("CT1") << "small" << "CT1";
    QTest::newRow("BitBtn1") << "about" << "BitBtn1";
    // Texts that came with a background of their own and keep it. The zone clocks (the
    // user's colour, blue at first, on black) and the lap time (white on grey) keep the pairs
    // they were designed with, whatever their contrast.
    for (const char *name : {"NetTime", "LunarMemo", "StaticText1", "SolarMemo", "MeteorMemo",
                             "SWTime"})
        QTest::newRow(name) << "main" << name;
    for (const char *name : {"Product_Name", "Version", "Copyright", "Comment"})
        QTest::newRow(name) << "about" << name;
}

void DarkPaletteTest::fixedColoursStandOut()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    Windows windows;
    QWidget *target = windows.show(window, control);
    QVERIFY(target);
    QVERIFY(target->isVisible());

    const QColor text = textColour(target);
    const QColor background = paintedBackground(target);
    const double ratio = contrast(text, background);
    qInfo("%-18s %s on %s: %.2f:1", qPrintable(control), qPrintable(text.name()),
          qPrintable(background.name()), ratio);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2 is %3:1")
                                          .arg(text.name(), background.name())
                                          .arg(ratio, 0, 'f', 2)));
}

void DarkPaletteTest::helpDocumentTakesThePalette()
{
    ScratchDirectory dir;
    dir.copyProgramData();
    QWidget owner;
    QTextBrowser *browser = ShowHelpContents(&owner)->HelpText;
    QVERIFY(!browser->toPlainText().contains(QLatin1String("could not be found")));

    // Every run of text, headings and links included, against what lies behind it.
    const QPalette colours = browser->palette();
    int runs = 0;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        const QBrush blockBackground = block.blockFormat().background();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().trimmed().isEmpty())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QColor text = format.foreground().style() != Qt::NoBrush
                                    ? format.foreground().color()
                                    : colours.color(QPalette::Text);
            const QColor background = format.background().style() != Qt::NoBrush
                                          ? format.background().color()
                                      : blockBackground.style() != Qt::NoBrush
                                          ? blockBackground.color()
                                          : colours.color(QPalette::Base);
            ++runs;
            QVERIFY2(contrast(text, background) >= 4.5,
                     qPrintable(QStringLiteral("\"%1\": %2 on %3")
                                    .arg(fragment.text().left(40), text.name(), background.name())));
        }
    }
    QVERIFY(runs > 100);
}

void DarkPaletteTest::faceTextsSitOnALightFace_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // The texts drawn on the window's face: on a light face they read as they are, with no
    // block of another grey behind them.
    for (const char *name :
         {"DayLightSavings", "Display24Hour", "UTC", "Y2KMonthCountDown", "Y2KCountDown"})
        QTest::newRow(name) << "main" << name;
    QTest::newRow("BitBtn1") << "about"
                             << "BitBtn1";
}

void DarkPaletteTest::faceTextsSitOnALightFace()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    const QPalette light = LightDesktopPalette();
    const ScopedAppPalette desktop(light);

    Windows windows;
    QWidget *target = windows.show(window, control);
    QVERIFY(target);
    QVERIFY(target->isVisible());

    QVERIFY(!target->autoFillBackground());
    const QPalette::ColorRole face =
        qobject_cast<QAbstractButton *>(target) && !qobject_cast<QCheckBox *>(target)
            ? QPalette::Button
            : QPalette::Window;
    QCOMPARE(target->palette().color(face), light.color(face));
    // What lies behind the text is the face the window draws there without the control.
    const QColor behind = paintedBackground(target);
    if (face == QPalette::Window) {
        target->hide();
        const QColor without = paintedBackground(target);
        target->show();
        QCOMPARE(behind, without);
    }
    const double ratio = contrast(textColour(target), behind);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

QTEST_MAIN(DarkPaletteTest)
#include "tst_darkpalette.moc"
