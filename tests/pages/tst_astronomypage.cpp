#include "DesktopPalettes.h"
#include "PageWindow.h"
#include "ScopedEnvironment.h"
#include "TimeProtocolServer.h"
#include "nettime/NetworkTimePage.h"
#include "pages/AstronomicalPage.h"
#include "pages/CalendarPage.h"
#include "pages/CountdownPage.h"
#include "pages/LunarEclipses.h"
#include "pages/StopWatchPage.h"
#include "widgets/SharpPictures.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <sys/stat.h>

using Mode = TimeProtocolServer::Mode;

namespace {
// Instants of known phases, counted from the new moon of 2 September 1997, 03:03:19 UTC, in
// eighths of 2551443 s: 8 h 57 min after it is the new moon's picture, 15 days later the
// full moon's (4.16 eighths), 26 days later the last picture's (7.01 eighths).
const QDateTime newMoon(QDate(1997, 9, 2), QTime(12, 0, 0), Qt::UTC);  // MOON0.bmp
const QDateTime fullMoon(QDate(1997, 9, 17), QTime(12, 0, 0), Qt::UTC); // MOON4.bmp
const QDateTime lastEighth(QDate(1997, 9, 28), QTime(0, 0, 0), Qt::UTC); // MOON7.bmp

QImage pictureFile(const QString &name)
{
    QImage image(qEnvironmentVariable("MERIDANE_SOURCE_DIR") + QStringLiteral("/data/") + name);
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray shippedFile(const QString &name)
{
    QFile file(qEnvironmentVariable("MERIDANE_SOURCE_DIR") + QStringLiteral("/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage shownMoon(const TMainForm &form)
{
    return form.Astronomical->MoonPhase->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// The memo text a side file gives: its lines, however they end, the last line end dropped.
QString memoText(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

const QStringList sideFiles = {QStringLiteral("moon.txt"), QStringLiteral("sun.txt"),
                               QStringLiteral("Meteor.txt"), QStringLiteral("y2k.txt")};

QList<QPlainTextEdit *> sideMemos(const TMainForm &form)
{
    return {form.Astronomical->LunarMemo, form.Astronomical->SolarMemo,
            form.Astronomical->MeteorMemo, form.Y2K->y2knote};
}
} // namespace

// The Astronomical page in the main window: the moon picture, the meteor shower of the month,
// the side texts the creation loads in one chain, and the two eclipse map windows.
class AstronomyPageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
        // The three instants are the pictures they are said to be, and the pictures differ.
        QVERIFY(!pictureFile(QStringLiteral("MOON0.bmp")).isNull());
        QVERIFY(pictureFile(QStringLiteral("MOON0.bmp")) != pictureFile(QStringLiteral("MOON4.bmp")));
        QVERIFY(pictureFile(QStringLiteral("MOON4.bmp")) != pictureFile(QStringLiteral("MOON7.bmp")));
    }

    void moonPictureOfTheCreation_data();
    void moonPictureOfTheCreation();
    void meteorTabOfTheMonth_data();
    void meteorTabOfTheMonth();
    void memosHoldTheSideFiles();
    void missingFileEndsTheChain_data();
    void missingFileEndsTheChain();
    void filesComeFromTheInstalledFolderWhenMissingHere_data();
    void filesComeFromTheInstalledFolderWhenMissingHere();
    void emptySideFileGivesAnEmptyMemo_data();
    void emptySideFileGivesAnEmptyMemo();
    void westernWindowsTextShowsAsWritten();
    void moonFollowsTheServersTime();
    void missingPictureAfterSynchronisationKeepsTheMoon();
    void pictureThatIsNoFileIsRefusedAtOnce();
    void eclipseMapsOpenModalAndGoWhenClosed_data();
    void eclipseMapsOpenModalAndGoWhenClosed();
    void solarPicturesAreTheLargeOnesScaled_data();
    void solarPicturesAreTheLargeOnesScaled();
    void nextEclipseFollowsTheTick();
    void notesScrollBarsAreTheDesktops_data();
    void notesScrollBarsAreTheDesktops();
};

void AstronomyPageTest::moonPictureOfTheCreation_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("picture");

    QTest::newRow("new moon") << newMoon << 0 << "MOON0.bmp";
    QTest::newRow("full moon") << fullMoon << 0 << "MOON4.bmp";
    // The moon goes by UTC: a local clock 14 hours ahead, on the next day, changes nothing.
    QTest::newRow("full moon, UTC+14") << fullMoon << 14 * 3600 << "MOON4.bmp";
    QTest::newRow("last eighth") << lastEighth << -5 * 3600 << "MOON7.bmp";
}

void AstronomyPageTest::moonPictureOfTheCreation()
{
    QFETCH(QDateTime, utc);
    QFETCH(int, offset);
    QFETCH(QString, picture);

    PageWindow w;
    w.setUtc(utc, offset);
    TMainForm &form = w.build();
    QVERIFY(w.messages.texts().isEmpty());
    QCOMPARE(form.Astronomical->AstroPages->currentWidget(), form.Astronomical->LunarPage);
    QCOMPARE(shownMoon(form), pictureFile(picture));
}

void AstronomyPageTest::meteorTabOfTheMonth_data()
{
    QTest::addColumn<QDate>("localDate");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("month");

    const char *tabs[] = {"Quadrantids",   "Lyrids",        "Lyrids",   "Lyrids",
                          "Eta_Aquarids",  "DeltaAquarids", "DeltaAquarids", "Perseids",
                          "Orionids",      "Orionids",      "SouthTaurids",  "Geminids"};
    const QStringList months = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
    for (int month = 1; month <= 12; ++month)
        QTest::addRow("%s", qPrintable(months[month - 1]))
            << QDate(1999, month, 15) << 0 << QString::fromLatin1(tabs[month - 1]) << months[month - 1];
    // The month, not the day: the 20th of November, after the South Taurids' peak.
    QTest::newRow("20 November") << QDate(1999, 11, 20) << 0 << "SouthTaurids" << "November";
    // The local month, not the UTC one: 1 December at 01:00, two hours ahead of UTC.
    QTest::newRow("1 December, UTC still November")
        << QDate(1999, 12, 1) << 2 * 3600 << "Geminids" << "December";
}

void AstronomyPageTest::meteorTabOfTheMonth()
{
    QFETCH(QDate, localDate);
    QFETCH(int, offset);
    QFETCH(QString, tab);
    QFETCH(QString, month);

    PageWindow w;
    w.setLocal(localDate, QTime(1, 0, 0), offset);
    TMainForm &form = w.build();
    QVERIFY(w.messages.texts().isEmpty());
    QCOMPARE(form.Astronomical->MeteorPages->currentWidget()->objectName(), tab);
    QCOMPARE(form.LocalTime->Month->text(), month);
}

void AstronomyPageTest::memosHoldTheSideFiles()
{
    PageWindow w;
    w.setUtc(newMoon);
    TMainForm &form = w.build();
    QVERIFY(w.messages.texts().isEmpty());
    const QList<QPlainTextEdit *> memos = sideMemos(form);
    for (int i = 0; i < 4; ++i) {
        const QString expected = memoText(w.dir.read(sideFiles[i]));
        QVERIFY2(expected.count(QLatin1Char('\n')) >= 7, qPrintable(sideFiles[i]));
        QCOMPARE(memos[i]->toPlainText(), expected);
    }
}

void AstronomyPageTest::missingFileEndsTheChain_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("filled");          // memos filled, in loading order
    QTest::addColumn<bool>("stopWatchReset"); // a step after the moon picture ran

    // The creation reads the moon picture first, then the four side files in turn; the first
    // one missing ends the creation there.
    QTest::newRow("moon picture") << "MOON4.bmp" << 0 << false;
    QTest::newRow("moon.txt") << "moon.txt" << 0 << true;
    QTest::newRow("sun.txt") << "sun.txt" << 1 << true;
    QTest::newRow("Meteor.txt") << "Meteor.txt" << 2 << true;
    QTest::newRow("y2k.txt") << "y2k.txt" << 3 << true;
}

void AstronomyPageTest::missingFileEndsTheChain()
{
    QFETCH(QString, missing);
    QFETCH(int, filled);
    QFETCH(bool, stopWatchReset);

    PageWindow w;
    QVERIFY(QFile::remove(w.dir.filePath(missing)));
    w.setUtc(fullMoon);
    TMainForm &form = w.build();

    QCOMPARE(w.messages.texts(), QStringList{QStringLiteral("Cannot open file ") + missing});
    QCOMPARE(w.messages.messages.first().kind, UserMessage::Kind::Error);
    const QList<QPlainTextEdit *> memos = sideMemos(form);
    for (int i = 0; i < 4; ++i) {
        const QString expected = i < filled ? memoText(w.dir.read(sideFiles[i])) : QString();
        QVERIFY2(memos[i]->toPlainText() == expected, qPrintable(sideFiles[i]));
    }
    const QString stopWatchText = stopWatchReset ? QStringLiteral("0:00:00.000") : QStringLiteral("00");
    QCOMPARE(form.StopWatch->SWTime->text(), stopWatchText);
    QCOMPARE(form.StopWatch->LapTime->text(), stopWatchText);
    QVERIFY(!form.FirstTick); // the creation did not reach its end

    // The window still shows and ticks.
    form.show();
    form.Timer1.stop();
    form.Timer1Timer();
    QCOMPARE(form.Astronomical->UTC->text(), QStringLiteral("12:00:00"));
}

void AstronomyPageTest::filesComeFromTheInstalledFolderWhenMissingHere_data()
{
    QTest::addColumn<bool>("ownCopies"); // the working directory keeps copies that differ
    QTest::newRow("started in an empty folder") << false;
    QTest::newRow("the working directory's copies win") << true;
}

void AstronomyPageTest::filesComeFromTheInstalledFolderWhenMissingHere()
{
    QFETCH(bool, ownCopies);

    PageWindow w;
    ScopedEnvironment installed("MERIDANE_DATA_DIR",
                                qgetenv("MERIDANE_SOURCE_DIR") + QByteArray("/data"));
    for (const QString &name : sideFiles + QStringList{QStringLiteral("MOON4.bmp")})
        QVERIFY(QFile::remove(w.dir.filePath(name)));
    if (ownCopies) {
        for (const QString &name : sideFiles)
            w.dir.write(name, "own " + name.toLatin1() + "\r\n");
        QVERIFY(QFile::copy(w.dir.filePath(QStringLiteral("MOON0.bmp")),
                            w.dir.filePath(QStringLiteral("MOON4.bmp"))));
    }
    w.setUtc(fullMoon);
    TMainForm &form = w.build();

    QVERIFY(w.messages.texts().isEmpty());
    QCOMPARE(shownMoon(form), pictureFile(ownCopies ? QStringLiteral("MOON0.bmp")
                                                    : QStringLiteral("MOON4.bmp")));
    const QList<QPlainTextEdit *> memos = sideMemos(form);
    for (int i = 0; i < 4; ++i) {
        const QString expected = ownCopies ? QStringLiteral("own ") + sideFiles[i]
                                           : memoText(shippedFile(sideFiles[i]));
        QVERIFY2(memos[i]->toPlainText() == expected, qPrintable(sideFiles[i]));
    }
}

void AstronomyPageTest::emptySideFileGivesAnEmptyMemo_data()
{
    QTest::addColumn<int>("empty");
    for (int i = 0; i < 4; ++i)
        QTest::addRow("%s", qPrintable(sideFiles[i])) << i;
}

void AstronomyPageTest::emptySideFileGivesAnEmptyMemo()
{
    QFETCH(int, empty);

    PageWindow w;
    w.dir.write(sideFiles[empty], QByteArray());
    w.setUtc(newMoon);
    TMainForm &form = w.build();
    QVERIFY(w.messages.texts().isEmpty());
    QVERIFY(form.FirstTick);
    const QList<QPlainTextEdit *> memos = sideMemos(form);
    for (int i = 0; i < 4; ++i) {
        const QString expected = i == empty ? QString() : memoText(w.dir.read(sideFiles[i]));
        QVERIFY2(memos[i]->toPlainText() == expected, qPrintable(sideFiles[i]));
    }
}

void AstronomyPageTest::moonFollowsTheServersTime()
{
    // The PC is at a new moon; the server says full moon.
    TimeProtocolServer server(Mode::Answer, ProtocolSeconds(fullMoon));
    PageWindow w;
    w.services.timePort = server.port();
    w.setUtc(newMoon);
    TMainForm &form = w.start();
    QCOMPARE(shownMoon(form), pictureFile(QStringLiteral("MOON0.bmp")));

    form.Internet->Button1->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.SynchRunning(), 10000);
    QCOMPARE(server.connections(), 1);
    QCOMPARE(shownMoon(form), pictureFile(QStringLiteral("MOON4.bmp")));
    QVERIFY2(!form.SB->currentMessage().contains(QLatin1String("Cannot open")),
             qPrintable(form.SB->currentMessage()));
    QVERIFY(w.messages.texts().isEmpty());

    // A failed exchange leaves the moon as the last success showed it.
    server.setValue(0);
    form.Internet->Button1->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.SynchRunning(), 10000);
    QCOMPARE(shownMoon(form), pictureFile(QStringLiteral("MOON4.bmp")));
}

void AstronomyPageTest::missingPictureAfterSynchronisationKeepsTheMoon()
{
    TimeProtocolServer server(Mode::Answer, ProtocolSeconds(fullMoon));
    PageWindow w;
    w.services.timePort = server.port();
    w.setUtc(newMoon);
    TMainForm &form = w.start();
    QVERIFY(QFile::remove(w.dir.filePath(QStringLiteral("MOON4.bmp"))));

    form.Internet->Button1->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.SynchRunning(), 10000);
    QCOMPARE(server.connections(), 1);
    QCOMPARE(shownMoon(form), pictureFile(QStringLiteral("MOON0.bmp")));
    const QString status = form.SB->currentMessage();
    QVERIFY2(status.startsWith(QLatin1String("Time from 127.0.0.1")), qPrintable(status));
    QVERIFY2(status.contains(QLatin1String("Cannot open file MOON4.bmp")), qPrintable(status));
    // Said in the status bar only, not in a message box that would stop the window.
    QVERIFY(w.messages.texts().isEmpty());
}

void AstronomyPageTest::pictureThatIsNoFileIsRefusedAtOnce()
{
    // A named pipe under the picture's name would wait for a writer for ever.
    PageWindow w;
    w.setUtc(newMoon);
    TMainForm &form = w.start();
    const QString picture = w.dir.filePath(QStringLiteral("MOON4.bmp"));
    QVERIFY(QFile::remove(picture));
    QCOMPARE(::mkfifo(qPrintable(picture), 0600), 0);
    try {
        form.Astronomical->ShowMoonPhase(quint32(ProtocolSeconds(fullMoon)));
        QFAIL("a pipe was taken for the moon picture");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Cannot open file MOON4.bmp"));
    }
    QCOMPARE(shownMoon(form), pictureFile(QStringLiteral("MOON0.bmp")));
}

void AstronomyPageTest::eclipseMapsOpenModalAndGoWhenClosed_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");

    QTest::newRow("total") << "EclipseMap" << "Form1" << "Total Eclipse Map";
    QTest::newRow("partial") << "PartialEclipseMap" << "Form2" << "Partial Eclipse Map";
}

void AstronomyPageTest::eclipseMapsOpenModalAndGoWhenClosed()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, title);

    PageWindow w;
    w.setUtc(newMoon);
    TMainForm &form = w.start();
    form.PageControl1->setCurrentWidget(form.Astronomical);
    form.Astronomical->AstroPages->setCurrentWidget(form.Astronomical->Solar);
    auto *mapButton = form.Astronomical->findChild<QPushButton *>(button);
    QVERIFY(mapButton);
    QCOMPARE(WindowsNamed(window), 0);

    // Two clicks, one after the other: each brings a window of its own, gone once closed.
    for (int click = 1; click <= 2; ++click) {
        QString name, shownTitle;
        QSize size;
        bool picture = false, overTheMainWindow = false, mainWindowBlocked = false;
        int windowsWhileOpen = -1;
        const bool modal = WhileModal([&] { QTest::mouseClick(mapButton, Qt::LeftButton); },
                                      [&](QWidget *map) {
                                          name = map->objectName();
                                          shownTitle = map->windowTitle();
                                          size = map->size();
                                          auto *image = map->findChild<QLabel *>(QStringLiteral("Image1"));
                                          picture = image && !image->pixmap().isNull() &&
                                                    image->geometry() == map->rect();
                                          overTheMainWindow = map->parentWidget() == &form;
                                          mainWindowBlocked = QApplication::activeModalWidget() == map &&
                                                              map->windowModality() == Qt::ApplicationModal;
                                          windowsWhileOpen = WindowsNamed(window);
                                      });
        QVERIFY2(modal, qPrintable(QString::number(click)));
        QCOMPARE(name, window);
        QVERIFY2(shownTitle.startsWith(title), qPrintable(shownTitle));
        QCOMPARE(size, QSize(632, 448));
        QVERIFY(picture);
        QVERIFY(overTheMainWindow);
        QVERIFY(mainWindowBlocked);
        QCOMPARE(windowsWhileOpen, 1);
        QCOMPARE(WindowsNamed(window), 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
    QVERIFY(w.messages.texts().isEmpty());
}

// A side file written on a Western Windows PC: its quotes, dash, ellipsis and euro sign are
// bytes 0x80-0x9F, which show as what they are there, never as control characters.
void AstronomyPageTest::westernWindowsTextShowsAsWritten()
{
    PageWindow w;
    w.dir.write(QStringLiteral("moon.txt"),
                "\x93" "Full\x94 moon \x96 worth \x80" "5\x85\r\n\xe9t\xe9\r\n");
    w.setUtc(newMoon);
    TMainForm &form = w.build();
    QVERIFY(w.messages.texts().isEmpty());
    QCOMPARE(form.Astronomical->LunarMemo->toPlainText(),
             QStringLiteral("\u201CFull\u201D moon \u2013 worth \u20AC" "5\u2026\n\u00E9t\u00E9"));
}

void AstronomyPageTest::solarPicturesAreTheLargeOnesScaled_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<Qt::AspectRatioMode>("aspect");
    QTest::addColumn<qreal>("ratio");

    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("sun at %g", ratio)
            << ":/pictures/sun.png" << QSize(109, 102) << Qt::IgnoreAspectRatio << ratio;
        QTest::addRow("eclipse map glyph at %g", ratio)
            << ":/pictures/total-eclipse.png" << QSize(30, 21) << Qt::KeepAspectRatio << ratio;
    }
}

// The Solar page's pictures are read from copies made at the size they are shown, which must
// hold what scaling the large pictures gives: a copy not made again after its picture was
// redrawn fails here.
void AstronomyPageTest::solarPicturesAreTheLargeOnesScaled()
{
    QFETCH(QString, path);
    QFETCH(QSize, shown);
    QFETCH(Qt::AspectRatioMode, aspect);
    QFETCH(qreal, ratio);

    PageWindow w;
    const TMainForm &form = w.build(); // its page brings the pictures in
    QString copy = ShownSizeName(path, shown);
    if (ratio == 2.0)
        copy = TwiceSizeName(copy);
    QVERIFY2(QFile::exists(copy), qPrintable(copy));

    const QImage large(path);
    QVERIFY(!large.isNull());
    QImage expected = large.scaled(large.size().scaled(shown * ratio, aspect),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    const QPixmap picture = ShownPicture(path, shown, ratio, aspect);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32), expected);
    if (ratio == 1.0 && path.endsWith(QLatin1String("sun.png"))) {
        QCOMPARE(form.Astronomical->Image1->size(), shown);
        QCOMPARE(form.Astronomical->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 expected);
    }
}

// The box names the eclipse the clock has not yet passed, and moves on the tick after one
// passes, in either direction (the clock set back).
void AstronomyPageTest::nextEclipseFollowsTheTick()
{
    const qint64 march2026 = NextLunarEclipseText(QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC)).validUntil;
    const QDateTime atMarch = QDateTime::fromSecsSinceEpoch(march2026, Qt::UTC);
    const QString march = EclipseCaption(march2026);
    QVERIFY(march.startsWith(QStringLiteral("3/3/26 11:3")));

    PageWindow w;
    w.setUtc(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC));
    TMainForm &form = w.start();
    QLabel *box = form.Astronomical->StaticText1;
    const QFont firstFont = box->font();
    form.Timer1Timer();
    QCOMPARE(box->text(), QStringLiteral("1/21/00 4:47:13 UTC"));

    for (const auto &[instant, caption] :
         {std::pair{atMarch.addSecs(-1), march}, std::pair{atMarch, march},
          std::pair{atMarch.addSecs(1), EclipseCaption(NextLunarEclipseText(atMarch.addSecs(1)).validUntil)},
          std::pair{QDateTime(QDate(2000, 1, 21), QTime(4, 47, 13), Qt::UTC), QStringLiteral("1/21/00 4:47:13 UTC")}}) {
        w.setUtc(instant);
        form.Timer1Timer();
        QCOMPARE(box->text(), caption);
    }
    QVERIFY(!box->text().isEmpty());
    // The caption as first written keeps its font.
    QCOMPARE(box->font().pixelSize(), firstFont.pixelSize());
}

void AstronomyPageTest::notesScrollBarsAreTheDesktops_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("light") << LightDesktopPalette();
    QTest::newRow("dark") << DarkDesktopPalette();
}

void AstronomyPageTest::notesScrollBarsAreTheDesktops()
{
    // Each memo's colours are its text's: white or aqua on black, black on yellow. Its scroll
    // bar is drawn as every other of the desktop's, arrows in the window text colour on the
    // button colour, so that it reads whatever the memo's text colour is.
    QFETCH(QPalette, desktop);
    const ScopedAppPalette desktopColours(desktop);

    TAstronomicalPage page;
    page.show();
    QPlainTextEdit plain(&page); // a memo in the desktop's colours, for comparison
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.setGeometry(page.LunarMemo->geometry());
    plain.show();
    const QString lines = QStringLiteral("line\n").repeated(40);
    for (QPlainTextEdit *memo : {page.LunarMemo, page.SolarMemo, page.MeteorMemo, &plain})
        memo->setPlainText(lines);

    for (QPlainTextEdit *memo : {page.LunarMemo, page.SolarMemo, page.MeteorMemo}) {
        page.AstroPages->setCurrentWidget(memo->parentWidget()->parentWidget());
        QTRY_VERIFY(memo->isVisible());
        const QPalette bar = memo->verticalScrollBar()->palette();
        for (const auto role :
             {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
            QVERIFY2(bar.color(role) == desktop.color(role),
                     qPrintable(memo->objectName() + u' ' + QString::number(role)));
        // Drawn as the plain memo's of the same size and text: groove, slider and arrows.
        plain.resize(memo->size());
        plain.setFont(memo->font());
        QTRY_COMPARE(plain.verticalScrollBar()->size(), memo->verticalScrollBar()->size());
        QVERIFY2(memo->verticalScrollBar()->grab().toImage() ==
                     plain.verticalScrollBar()->grab().toImage(),
                 qPrintable(memo->objectName()));
    }
    // The memos keep their own text colours.
    QCOMPARE(page.LunarMemo->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(page.LunarMemo->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(page.SolarMemo->palette().color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(page.MeteorMemo->palette().color(QPalette::Text), QColor(Qt::cyan));
}

QTEST_MAIN(AstronomyPageTest)
#include "tst_astronomypage.moc"
