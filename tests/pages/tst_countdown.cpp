#include "pages/Countdown.h"

#include <QTest>

class CountdownTest : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void texts_data();
    void texts();
    void timeFieldsCoverTheRestOfTheDay();
    void finishedFieldsStayAsComputed();
};

void CountdownTest::fields_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");

    QTest::newRow("1998-03-01 00:00:00") << QDate(1998, 3, 1) << QTime(0, 0, 0) //
                                         << 1 << 9 << 30 << 23 << 59 << 60;
    QTest::newRow("1990-01-01 09:05:07") << QDate(1990, 1, 1) << QTime(9, 5, 7) //
                                         << 9 << 11 << 30 << 14 << 54 << 53;
    QTest::newRow("1999-06-15 14:30:20") << QDate(1999, 6, 15) << QTime(14, 30, 20) //
                                         << 0 << 6 << 16 << 9 << 29 << 40;
    QTest::newRow("1999-10-15 12:00:00") << QDate(1999, 10, 15) << QTime(12, 0, 0) //
                                         << 0 << 2 << 16 << 11 << 59 << 60;
    QTest::newRow("1999-11-15 12:00:00") << QDate(1999, 11, 15) << QTime(12, 0, 0) //
                                         << 0 << 1 << 16 << 11 << 59 << 60;
    QTest::newRow("1999-12-01 12:00:00") << QDate(1999, 12, 1) << QTime(12, 0, 0) //
                                         << 0 << 0 << 30 << 11 << 59 << 60;
    // Every month counts 31 days, February too.
    QTest::newRow("1999-02-28 counts to 31") << QDate(1999, 2, 28) << QTime(0, 0, 0) //
                                             << 0 << 10 << 3 << 23 << 59 << 60;
    QTest::newRow("1999-12-31 23:59:00") << QDate(1999, 12, 31) << QTime(23, 59, 0) //
                                         << 0 << 0 << 0 << 0 << 0 << 60;
    QTest::newRow("1999-12-31 23:59:59") << QDate(1999, 12, 31) << QTime(23, 59, 59) //
                                         << 0 << 0 << 0 << 0 << 0 << 1;
    QTest::newRow("2000-01-01 00:00:00") << QDate(2000, 1, 1) << QTime(0, 0, 0) //
                                         << -1 << 11 << 30 << 23 << 59 << 60;
}

void CountdownTest::fields()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    const CountdownFields f = ComputeCountdown(date, time);
    QTEST(f.years, "years");
    QTEST(f.months, "months");
    QTEST(f.days, "days");
    QTEST(f.hours, "hours");
    QTEST(f.minutes, "minutes");
    QTEST(f.seconds, "seconds");
}

void CountdownTest::texts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("monthCountDown");
    QTest::addColumn<QString>("countDown");

    QTest::newRow("years") << QDate(1998, 3, 1) << QTime(0, 0, 0) << false
                           << " 1 Years  9 Months  30 Days"
                           << "23 Hours 59 Minutes 60 Seconds";
    QTest::newRow("nine years") << QDate(1990, 1, 1) << QTime(9, 5, 7) << false
                                << " 9 Years 11 Months  30 Days"
                                << "14 Hours 54 Minutes 53 Seconds";
    // A year left but no whole month: the years still lead, with " 0 Months".
    QTest::newRow("years, months 0")
        << QDate(1998, 12, 5) << QTime(1, 2, 3) << false << " 1 Years  0 Months  26 Days"
        << "22 Hours 57 Minutes 57 Seconds";
    QTest::newRow("months") << QDate(1999, 6, 15) << QTime(14, 30, 20) << false
                            << " 6 Months  16 Days"
                            << " 9 Hours 29 Minutes 40 Seconds";
    QTest::newRow("two months") << QDate(1999, 10, 15) << QTime(12, 0, 0) << false
                                << " 2 Months  16 Days"
                                << "11 Hours 59 Minutes 60 Seconds";
    QTest::newRow("one month") << QDate(1999, 11, 15) << QTime(12, 0, 0) << false
                               << " 1 Months  16 Days"
                               << "11 Hours 59 Minutes 60 Seconds";
    QTest::newRow("days") << QDate(1999, 12, 1) << QTime(12, 0, 0) << false << "30 Days"
                          << "11 Hours 59 Minutes 60 Seconds";
    QTest::newRow("last minute") << QDate(1999, 12, 31) << QTime(23, 59, 0) << false << " 0 Days"
                                 << " 0 Hours  0 Minutes 60 Seconds";
    QTest::newRow("last second") << QDate(1999, 12, 31) << QTime(23, 59, 59) << false << " 0 Days"
                                 << " 0 Hours  0 Minutes  1 Seconds";
    QTest::newRow("2000-01-01 00:00:00")
        << QDate(2000, 1, 1) << QTime(0, 0, 0) << true << "Y2K is here"
        << " 0 Hours  0 Minutes  0 Seconds";
    QTest::newRow("2026-12-12 15:04:05")
        << QDate(2026, 12, 12) << QTime(15, 4, 5) << true << "Y2K is here"
        << " 0 Hours  0 Minutes  0 Seconds";
    QTest::newRow("2099-06-30 23:59:59")
        << QDate(2099, 6, 30) << QTime(23, 59, 59) << true << "Y2K is here"
        << " 0 Hours  0 Minutes  0 Seconds";
}

void CountdownTest::texts()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    const CountdownFields f = ComputeCountdown(date, time);
    QTEST(CountdownFinished(f), "finished");
    const CountdownTexts texts = MakeCountdownTexts(f);
    QTEST(texts.monthCountDown, "monthCountDown");
    QTEST(texts.countDown, "countDown");
    // The line above the counts says the day has come from the same instant on.
    QFETCH(bool, finished);
    QCOMPARE(texts.heading, QString::fromLatin1(finished ? CountdownFinishedHeading
                                                         : CountdownRunningHeading));
    QVERIFY2(!texts.monthCountDown.contains(u'-'), qPrintable(texts.monthCountDown));
    QVERIFY2(!texts.countDown.contains(u'-'), qPrintable(texts.countDown));
}

void CountdownTest::timeFieldsCoverTheRestOfTheDay()
{
    // Every second of one day, the last hour of 1999 included.
    const QDate date(1999, 12, 31);
    for (int sinceMidnight = 0; sinceMidnight < 86400; ++sinceMidnight) {
        const QTime time = QTime(0, 0).addSecs(sinceMidnight);
        const CountdownFields f = ComputeCountdown(date, time);
        const int left = f.hours * 3600 + f.minutes * 60 + f.seconds;
        if (left != 86400 - sinceMidnight)
            QFAIL(qPrintable(time.toString(u"HH:mm:ss") + QStringLiteral(" leaves ") +
                             QString::number(left)));
        if (f.seconds < 1 || f.seconds > 60 || f.minutes < 0 || f.hours < 0)
            QFAIL(qPrintable(time.toString(u"HH:mm:ss")));
    }
}

void CountdownTest::finishedFieldsStayAsComputed()
{
    // The daily trigger reads 0/0/1 as 23:59:59 in any year, so the texts stopping at zero
    // must leave the fields alone.
    const CountdownFields f = ComputeCountdown(QDate(2005, 7, 4), QTime(23, 59, 59));
    QVERIFY(CountdownFinished(f));
    QCOMPARE(f.years, -6);
    QCOMPARE(f.hours, 0);
    QCOMPARE(f.minutes, 0);
    QCOMPARE(f.seconds, 1);
    QVERIFY(!CountdownFinished(ComputeCountdown(QDate(1999, 12, 31), QTime(23, 59, 59))));
}

QTEST_APPLESS_MAIN(CountdownTest)
#include "tst_countdown.moc"
