#include "PageWindow.h"
#include "pages/CountdownPage.h"
#include "widgets/ColorPopup.h"
#include "widgets/SettingsColor.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QLabel>
#include <QTest>

// The Y2K page in the main window: the two countdown labels, written on every tick whichever
// page is shown, and their colours, which are kept in the settings file.
class CountdownPageTest : public QObject
{
    Q_OBJECT
private slots:
    void labelsReadY2KUntilTheFirstTick();
    void tickWritesTheCountdown_data();
    void tickWritesTheCountdown();
    void twentyFourHourModeLeavesTheCountdown();
    void storedColoursColourTheLabels();
    void chosenColourIsSaved();
    void cancelledColourChangesNothing();
};

namespace {
// Colours as the settings file stores them: 0x00BBGGRR.
const QColor red(255, 0, 0);         // 255
const QColor green(0, 255, 0);       // 65280
const QColor blue(0, 0, 255);        // 16711680
const QColor chosen(0x12, 0x34, 0x56); // 5649426

// The value a settings file gives `key` in its [default] section, or "<none>".
QByteArray storedValue(const QByteArray &file, const QByteArray &key)
{
    bool inDefault = false;
    for (QByteArray line : file.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            inDefault = line == "[default]";
        else if (inDefault && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return "<none>";
}

// Opens the "Color" menu on `label` as a right click does and picks its one item; the colour
// dialog that comes up gets `colour` and is accepted, or cancelled.
bool pickColour(TMainForm &form, QLabel *label, const QColor &colour, bool accept)
{
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &rightClick);
    if (form.PopupMenu1->target() != label || !form.PopupMenu1->isVisible())
        return false;
    form.PopupMenu1->hide();

    QWidget *dialog = nullptr;
    const bool modal = WhileModal([&] { form.PopupMenu1->Color1->trigger(); },
                                  [&](QWidget *shown) {
                                      dialog = shown;
                                      form.PopupMenu1->ColorDialog1().setCurrentColor(colour);
                                      if (accept)
                                          form.PopupMenu1->ColorDialog1().accept();
                                      else
                                          form.PopupMenu1->ColorDialog1().reject();
                                  });
    return modal && dialog == &form.PopupMenu1->ColorDialog1();
}
} // namespace

void CountdownPageTest::labelsReadY2KUntilTheFirstTick()
{
    PageWindow w;
    w.setLocal(QDate(1999, 6, 15), QTime(14, 30, 20));
    TMainForm &form = w.build();
    QCOMPARE(form.Y2K->Y2KMonthCountDown->text(), QStringLiteral("Y2K"));
    QCOMPARE(form.Y2K->Y2KCountDown->text(), QStringLiteral("Y2K"));
    // The first tick runs as the window is first shown, so its first frame holds the count.
    form.show();
    QCOMPARE(form.Y2K->Y2KMonthCountDown->text(), QStringLiteral(" 6 Months  16 Days"));
}

void CountdownPageTest::tickWritesTheCountdown_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("monthCountDown");
    QTest::addColumn<QString>("countDown");

    QTest::newRow("1999-06-15 14:30:20") << QDate(1999, 6, 15) << QTime(14, 30, 20)
                                         << " 6 Months  16 Days"
                                         << " 9 Hours 29 Minutes 40 Seconds";
    QTest::newRow("1997-01-01 00:00:00") << QDate(1997, 1, 1) << QTime(0, 0, 0)
                                         << " 2 Years 11 Months  30 Days"
                                         << "23 Hours 59 Minutes 60 Seconds";
    QTest::newRow("1999-12-31 23:59:59") << QDate(1999, 12, 31) << QTime(23, 59, 59)
                                         << " 0 Days" << " 0 Hours  0 Minutes  1 Seconds";
    QTest::newRow("2000-01-01 00:00:00") << QDate(2000, 1, 1) << QTime(0, 0, 0) << "Y2K is here"
                                         << " 0 Hours  0 Minutes  0 Seconds";
    QTest::newRow("2026-12-12 15:04:05") << QDate(2026, 12, 12) << QTime(15, 4, 5)
                                         << "Y2K is here" << " 0 Hours  0 Minutes  0 Seconds";
}

void CountdownPageTest::tickWritesTheCountdown()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    PageWindow w;
    // Local time counts, not UTC: the PC is ten hours ahead.
    w.setLocal(date, time, 10 * 3600);
    TMainForm &form = w.start();
    QVERIFY(form.PageControl1->currentWidget() != form.Y2K); // written on any page
    form.Timer1Timer();

    TCountdownPage &page = *form.Y2K;
    QTEST(page.Y2KMonthCountDown->text(), "monthCountDown");
    QTEST(page.Y2KCountDown->text(), "countDown");
    // Once the count is over, the line above it no longer says the day is on its way.
    QFETCH(QString, monthCountDown);
    const bool finished = monthCountDown == QLatin1String("Y2K is here");
    QCOMPARE(page.Label8->text().contains(QLatin1String("on its way")), !finished);
    // The labels grow to their texts.
    for (QLabel *label : {page.Label8, page.Y2KMonthCountDown, page.Y2KCountDown}) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY2(label->width() > label->fontMetrics().horizontalAdvance(QStringLiteral("Y2K")),
                 qPrintable(label->objectName()));
    }
}

void CountdownPageTest::twentyFourHourModeLeavesTheCountdown()
{
    PageWindow w;
    w.setLocal(QDate(1999, 6, 15), QTime(14, 30, 20));
    TMainForm &form = w.start();
    form.Display24Hour->setChecked(true);
    form.Timer1Timer();
    QCOMPARE(form.Y2K->Y2KMonthCountDown->text(), QStringLiteral(" 6 Months  16 Days"));
    QCOMPARE(form.Y2K->Y2KCountDown->text(), QStringLiteral(" 9 Hours 29 Minutes 40 Seconds"));

    form.Display24Hour->setChecked(false);
    form.Timer1Timer();
    QCOMPARE(form.Y2K->Y2KMonthCountDown->text(), QStringLiteral(" 6 Months  16 Days"));
    QCOMPARE(form.Y2K->Y2KCountDown->text(), QStringLiteral(" 9 Hours 29 Minutes 40 Seconds"));
}

void CountdownPageTest::storedColoursColourTheLabels()
{
    PageWindow w;
    w.writeSettings("[default]\r\nY2KCountDownColor=255\r\nY2KMonthCountDownColor=65280\r\n");
    w.setLocal(QDate(1999, 6, 15), QTime(14, 30, 20));
    TMainForm &form = w.build();
    QCOMPARE(FontColor(form.Y2K->Y2KCountDown), blue); // until the show handler reads them
    QCOMPARE(FontColor(form.Y2K->Y2KMonthCountDown), blue);

    form.show();
    form.Timer1.stop();
    QCOMPARE(FontColor(form.Y2K->Y2KCountDown), red);
    QCOMPARE(FontColor(form.Y2K->Y2KMonthCountDown), green);
    // A tick rewrites the texts, not the colours.
    form.Timer1Timer();
    QCOMPARE(FontColor(form.Y2K->Y2KCountDown), red);
    QCOMPARE(FontColor(form.Y2K->Y2KMonthCountDown), green);
    QVERIFY(w.messages.texts().isEmpty());
}

void CountdownPageTest::chosenColourIsSaved()
{
    PageWindow w;
    w.writeSettings("[default]\r\nY2KCountDownColor=255\r\nY2KMonthCountDownColor=65280\r\n");
    w.setLocal(QDate(1999, 6, 15), QTime(14, 30, 20));
    TMainForm &form = w.start();
    form.PageControl1->setCurrentWidget(form.Y2K);

    QVERIFY(pickColour(form, form.Y2K->Y2KCountDown, chosen, /*accept=*/true));
    QCOMPARE(FontColor(form.Y2K->Y2KCountDown), chosen);
    QCOMPARE(FontColor(form.Y2K->Y2KMonthCountDown), green);

    form.SaveSettings1Click();
    const QByteArray saved = w.settingsText();
    QCOMPARE(storedValue(saved, "Y2KCountDownColor"), QByteArray("5649426"));
    QCOMPARE(storedValue(saved, "Y2KMonthCountDownColor"), QByteArray("65280"));

    // The other label, set directly, goes into the file the close writes.
    SetFontColor(form.Y2K->Y2KMonthCountDown, blue);
    QVERIFY(form.close());
    const QByteArray closed = w.settingsText();
    QCOMPARE(storedValue(closed, "Y2KCountDownColor"), QByteArray("5649426"));
    QCOMPARE(storedValue(closed, "Y2KMonthCountDownColor"), QByteArray("16711680"));
    QVERIFY(w.messages.texts().isEmpty());
}

void CountdownPageTest::cancelledColourChangesNothing()
{
    PageWindow w;
    w.writeSettings("[default]\r\nY2KCountDownColor=255\r\nY2KMonthCountDownColor=65280\r\n");
    w.setLocal(QDate(1999, 6, 15), QTime(14, 30, 20));
    TMainForm &form = w.start();
    form.PageControl1->setCurrentWidget(form.Y2K);

    QVERIFY(pickColour(form, form.Y2K->Y2KMonthCountDown, chosen, /*accept=*/false));
    QCOMPARE(FontColor(form.Y2K->Y2KMonthCountDown), green);
    QCOMPARE(FontColor(form.Y2K->Y2KCountDown), red);

    QVERIFY(form.close());
    const QByteArray saved = w.settingsText();
    QCOMPARE(storedValue(saved, "Y2KCountDownColor"), QByteArray("255"));
    QCOMPARE(storedValue(saved, "Y2KMonthCountDownColor"), QByteArray("65280"));
}

QTEST_MAIN(CountdownPageTest)
#include "tst_countdownpage.moc"
