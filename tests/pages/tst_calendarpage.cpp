#include "PageWindow.h"
#include "TimeProtocolServer.h"
#include "nettime/NetworkTimePage.h"
#include "pages/CalendarGrid.h"
#include "pages/CalendarPage.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

using Mode = TimeProtocolServer::Mode;

// The Calendar page in the main window: the month's name and the month calendar follow the
// PC's local date, on the tick of second 1 and at the end of each synchronisation, and the
// user can look at the calendar but not move it.
class CalendarPageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
    }

    void startsOnToday();
    void onlyTheTickOfSecondOneSetsTheDate_data();
    void onlyTheTickOfSecondOneSetsTheDate();
    void monthEndTurnsAtSecondOne_data();
    void monthEndTurnsAtSecondOne();
    void lateTickStillTurnsTheDay();
    void captionFollowsAClockSetBack();
    void failedSynchronisationTakesThePcDate();
    void successfulSynchronisationTakesThePcDate();
    void clicksAndKeysLeaveTheDate();
    void weeksStartOnSundayWhateverTheLocale();
};

void CalendarPageTest::startsOnToday()
{
    PageWindow w;
    w.setLocal(QDate(1999, 5, 15), QTime(10, 20, 30));
    TMainForm &form = w.build();
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("May"));
    QCOMPARE(form.LocalTime->Cal->date(), QDate(1999, 5, 15));
    QVERIFY(w.messages.texts().isEmpty());
}

void CalendarPageTest::onlyTheTickOfSecondOneSetsTheDate_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("sets");

    QTest::newRow("00:00:00") << QTime(0, 0, 0) << false;
    QTest::newRow("00:00:01") << QTime(0, 0, 1) << true;
    QTest::newRow("00:00:02") << QTime(0, 0, 2) << false;
    QTest::newRow("00:00:59") << QTime(0, 0, 59) << false;
    QTest::newRow("13:47:01") << QTime(13, 47, 1) << true;
    QTest::newRow("13:47:01.999") << QTime(13, 47, 1, 999) << true;
}

void CalendarPageTest::onlyTheTickOfSecondOneSetsTheDate()
{
    QFETCH(QTime, time);
    QFETCH(bool, sets);

    PageWindow w;
    w.setLocal(QDate(1999, 5, 15), QTime(22, 59, 30));
    TMainForm &form = w.start();
    form.Timer1Timer();

    // The next day, at the row's time, long after the last tick (a tick that comes a few
    // seconds late still runs the second 1 it passed over): only the tick of second 1
    // moves the calendar.
    w.setLocal(QDate(1999, 5, 16), time);
    form.Timer1Timer();
    QCOMPARE(form.LocalTime->Cal->date(), sets ? QDate(1999, 5, 16) : QDate(1999, 5, 15));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("May"));
}

void CalendarPageTest::monthEndTurnsAtSecondOne_data()
{
    QTest::addColumn<QDate>("lastDay");
    QTest::addColumn<QString>("lastMonth");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<QString>("firstMonth");

    QTest::newRow("31 January") << QDate(1999, 1, 31) << "January" << QDate(1999, 2, 1)
                                << "February";
    QTest::newRow("28 February 1999") << QDate(1999, 2, 28) << "February" << QDate(1999, 3, 1)
                                      << "March";
    QTest::newRow("29 February 2000") << QDate(2000, 2, 29) << "February" << QDate(2000, 3, 1)
                                      << "March";
    QTest::newRow("31 March") << QDate(1999, 3, 31) << "March" << QDate(1999, 4, 1) << "April";
    QTest::newRow("31 May") << QDate(1999, 5, 31) << "May" << QDate(1999, 6, 1) << "June";
    QTest::newRow("31 August") << QDate(1999, 8, 31) << "August" << QDate(1999, 9, 1)
                               << "September";
    QTest::newRow("31 October") << QDate(1999, 10, 31) << "October" << QDate(1999, 11, 1)
                                << "November";
    QTest::newRow("31 December") << QDate(1999, 12, 31) << "December" << QDate(2000, 1, 1)
                                 << "January";
}

void CalendarPageTest::monthEndTurnsAtSecondOne()
{
    QFETCH(QDate, lastDay);
    QFETCH(QString, lastMonth);
    QFETCH(QDate, firstDay);
    QFETCH(QString, firstMonth);

    PageWindow w;
    w.setLocal(lastDay, QTime(23, 59, 59), 2 * 3600);
    TMainForm &form = w.start();
    TCalendarPage &page = *form.LocalTime;
    QSignalSpy changes(page.Cal, &TCCalendar::dateChanged);

    form.Timer1Timer();
    QCOMPARE(page.Cal->date(), lastDay);
    QCOMPARE(page.Month->text(), lastMonth);

    w.clock.advance(1000); // 00:00:00 of the new month: not yet
    form.Timer1Timer();
    QCOMPARE(page.Cal->date(), lastDay);
    QCOMPARE(page.Month->text(), lastMonth);

    w.clock.advance(1000); // 00:00:01: the whole date at once, and the caption with it
    form.Timer1Timer();
    QCOMPARE(page.Cal->date(), firstDay);
    QCOMPARE(page.Month->text(), firstMonth);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toDate(), firstDay);

    // The same date again a minute later changes nothing.
    w.clock.advance(60 * 1000);
    form.Timer1Timer();
    QCOMPARE(changes.size(), 1);
}

void CalendarPageTest::lateTickStillTurnsTheDay()
{
    // A busy machine holds the tick from 23:59:59 to 00:00:02: the new day still shows.
    PageWindow w;
    w.setLocal(QDate(1999, 3, 31), QTime(23, 59, 59, 100));
    TMainForm &form = w.start();
    form.Timer1Timer();
    w.setLocal(QDate(1999, 4, 1), QTime(0, 0, 2, 400));
    form.Timer1Timer();
    QCOMPARE(form.LocalTime->Cal->date(), QDate(1999, 4, 1));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("April"));
}

void CalendarPageTest::captionFollowsAClockSetBack()
{
    // The PC clock set back into the previous month and forward a whole year: the caption
    // names the calendar's month whichever way the date moves.
    PageWindow w;
    w.setLocal(QDate(1999, 4, 2), QTime(9, 0, 0));
    TMainForm &form = w.start();

    w.setLocal(QDate(1999, 3, 30), QTime(9, 0, 1));
    form.Timer1Timer();
    QCOMPARE(form.LocalTime->Cal->date(), QDate(1999, 3, 30));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("March"));

    w.setLocal(QDate(2000, 3, 30), QTime(9, 0, 1));
    form.Timer1Timer();
    QCOMPARE(form.LocalTime->Cal->date(), QDate(2000, 3, 30));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("March"));

    w.setLocal(QDate(1999, 12, 30), QTime(9, 0, 1));
    form.Timer1Timer();
    QCOMPARE(form.LocalTime->Cal->date(), QDate(1999, 12, 30));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("December"));
}

void CalendarPageTest::failedSynchronisationTakesThePcDate()
{
    PageWindow w; // its time port refuses every connection
    w.setLocal(QDate(1999, 5, 31), QTime(12, 0, 30));
    TMainForm &form = w.start();
    form.Timer1Timer();

    // A day later, at a second other than 1, so no tick could have moved the calendar.
    w.clock.advance(24 * 3600 * 1000LL);
    form.Internet->Button1->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.SynchRunning(), 10000);
    QVERIFY2(form.SB->currentMessage().contains(QLatin1String("refused")),
             qPrintable(form.SB->currentMessage()));

    QCOMPARE(form.LocalTime->Cal->date(), QDate(1999, 6, 1));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("June"));
    QCOMPARE(form.CurrentLocalDateTime, WallTime::of(QDate(1999, 6, 1), QTime(12, 0, 30)));
}

void CalendarPageTest::successfulSynchronisationTakesThePcDate()
{
    // The server says 1 January 2000; the clock is not set (no setter), so the PC's own date
    // is the one the calendar takes when the exchange ends.
    const QDateTime serverTime(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::UTC);
    TimeProtocolServer server(Mode::Answer, ProtocolSeconds(serverTime));
    PageWindow w;
    w.services.timePort = server.port();
    w.setLocal(QDate(1999, 8, 31), QTime(20, 0, 30));
    TMainForm &form = w.start();
    form.Timer1Timer();

    w.clock.advance(24 * 3600 * 1000LL);
    form.Synch->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.SynchRunning(), 10000);
    QCOMPARE(server.connections(), 1);
    QVERIFY2(form.SB->currentMessage().startsWith(QLatin1String("Time from 127.0.0.1")),
             qPrintable(form.SB->currentMessage()));

    QCOMPARE(form.LocalTime->Cal->date(), QDate(1999, 9, 1));
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("September"));
}

void CalendarPageTest::clicksAndKeysLeaveTheDate()
{
    PageWindow w;
    w.setLocal(QDate(1999, 5, 15), QTime(10, 0, 30));
    TMainForm &form = w.start();
    TCCalendar *cal = form.LocalTime->Cal;
    QVERIFY(cal->isVisible());
    QVERIFY(cal->width() > 70 && cal->height() > 70);
    QSignalSpy changes(cal, &TCCalendar::dateChanged);

    // Days of other weeks and columns than the 15th, clicked and double-clicked.
    const QList<QPoint> cells = {{0, 1}, {3, 2}, {6, 6}, {2, 5}};
    for (const QPoint &cell : cells) {
        const QPoint at((2 * cell.x() + 1) * cal->width() / 14,
                        (2 * cell.y() + 1) * cal->height() / 14);
        QTest::mouseClick(cal, Qt::LeftButton, {}, at);
        QTest::mouseDClick(cal, Qt::LeftButton, {}, at);
        QCOMPARE(cal->date(), QDate(1999, 5, 15));
    }

    cal->setFocus();
    const QList<int> keys = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                             Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    for (int key : keys) {
        QTest::keyClick(cal, Qt::Key(key));
        QTest::keyClick(cal, Qt::Key(key), Qt::ControlModifier);
        QVERIFY2(cal->date() == QDate(1999, 5, 15), qPrintable(QString::number(key, 16)));
    }
    QCOMPARE(changes.size(), 0);
    QCOMPARE(form.LocalTime->Month->text(), QStringLiteral("May"));

    // The program still moves it.
    w.setLocal(QDate(1999, 5, 16), QTime(0, 0, 1));
    form.Timer1Timer();
    QCOMPARE(cal->date(), QDate(1999, 5, 16));
}

void CalendarPageTest::weeksStartOnSundayWhateverTheLocale()
{
    // A locale whose weeks start on Monday: the calendar keeps Sunday in the first column.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QLocale().firstDayOfWeek(), Qt::Monday);

    PageWindow w;
    // 15 May 1999 is a Saturday: its mark belongs in the last column, in the third week row
    // (the 1st is a Saturday too).
    w.setLocal(QDate(1999, 5, 15), QTime(10, 0, 30));
    TMainForm &form = w.start();
    TCCalendar *cal = form.LocalTime->Cal;
    const QImage image = cal->grab().toImage();
    QLocale::setDefault(previous);

    const QRgb mark = cal->palette().color(QPalette::Highlight).rgb();
    const QRgb plain = cal->palette().color(QPalette::Base).rgb();
    QVERIFY(mark != plain);
    // A point inside a cell, clear of the grid lines and of the centred number.
    auto inside = [&](int row, int column) {
        return image.pixel(column * cal->width() / 7 + 6, row * cal->height() / 7 + 5);
    };
    QCOMPARE(inside(3, 6), mark);
    QCOMPARE(inside(3, 5), plain); // Friday the 14th
    QCOMPARE(inside(3, 0), plain); // Sunday the 9th
    QCOMPARE(inside(1, 6), plain); // Saturday the 1st
}

QTEST_MAIN(CalendarPageTest)
#include "tst_calendarpage.moc"
