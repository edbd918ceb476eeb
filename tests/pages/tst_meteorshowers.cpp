#include "pages/MeteorShowers.h"

#include <QSet>
#include <QTest>

class MeteorShowersTest : public QObject
{
    Q_OBJECT
private slots:
    void tabs_data();
    void tabs();
    void tabsAreInMonthOrder();
    void tabForMonth_data();
    void tabForMonth();
};

void MeteorShowersTest::tabs_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("memoName");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("Quadrantids") << 0 << "Quadrantids"
                                 << "Quadrantids" << 1 << "Memo2" << 13
                                 << QStringList{"Date - January 3",
                                                "Time - 3 AM",
                                                "Duration - 1 day",
                                                "Average Hourly Rate - 40",
                                                "",
                                                ""};
    QTest::newRow("Lyrids") << 1 << "Lyrids"
                            << "Lyrids" << 4 << "Memo9" << 13
                            << QStringList{"Date - April 21 ",
                                           "Time - 11 PM",
                                           "Duration - 2 days",
                                           "Average Hourly Rate - 15",
                                           "",
                                           ""};
    QTest::newRow("Eta Aquarids") << 2 << "Eta_Aquarids"
                                  << "Eta Aquarids" << 5 << "Memo10" << 13
                                  << QStringList{"Date - May 4",
                                                 "Time - 2 AM",
                                                 "Duration - 3 days",
                                                 "Average Hourly Rate - 20",
                                                 "",
                                                 ""};
    QTest::newRow("Delta Aquarids")
        << 3 << "DeltaAquarids"
        << "Delta Aquarids" << 7 << "Memo11" << 13 << QStringList{"Date - July 28",
                                                                  "Time - 5 AM",
                                                                  "Duration - 7 days",
                                                                  "Average Hourly Rate - 20",
                                                                  "",
                                                                  ""};
    QTest::newRow("Perseids") << 4 << "Perseids"
                              << "Perseids" << 8 << "Memo6" << 12
                              << QStringList{"Date - August 11",
                                             "Time - 8 PM",
                                             "Duration - 5 days",
                                             "Average Hourly Rate - 50",
                                             "The Perseids are usually the most visible ",
                                             "and spectacular of the meteor showers",
                                             ""};
    QTest::newRow("Orionids") << 5 << "Orionids"
                              << "Orionids" << 10 << "Memo7" << 12
                              << QStringList{"Date - October 21",
                                             "Time - 12 PM",
                                             "Duration - 2 days",
                                             "Average Hourly Rate - 25",
                                             "",
                                             ""};
    QTest::newRow("South Taurids") << 6 << "SouthTaurids"
                                   << "South Taurids" << 11 << "Memo8" << 12
                                   << QStringList{"Date - November 3", "Duration - 14 days",
                                                  "Average Hourly Rate - 15", "", ""};
    QTest::newRow("Leonids") << 7 << "Leonids"
                             << "Leonids" << 11 << "Memo5" << 12
                             << QStringList{"Date - November 17",
                                            "Time - 7 AM",
                                            "Duration - uncertain",
                                            "Average Hourly Rate - 15",
                                            "",
                                            ""};
    QTest::newRow("Geminids") << 8 << "Geminids"
                              << "Geminids" << 12 << "Memo4" << 12
                              << QStringList{"Date - December 13",
                                             "Time - 7 PM",
                                             "Duration - 3 days",
                                             "Average Hourly Rate - 50",
                                             "",
                                             ""};
    QTest::newRow("Ursids") << 9 << "Ursids"
                            << "Ursids" << 12 << "Memo3" << 12
                            << QStringList{"Date - December 22",
                                           "Time - 1 AM",
                                           "Duration - 2 days",
                                           "Average Hourly Rate - 15",
                                           "",
                                           ""};
}

void MeteorShowersTest::tabs()
{
    QFETCH(int, tab);

    const MeteorShower &shower = MeteorShowers().at(std::size_t(tab));
    QTEST(QString::fromLatin1(shower.name), "name");
    QTEST(QString::fromLatin1(shower.caption), "caption");
    QTEST(shower.tag, "tag");
    QTEST(QString::fromLatin1(shower.memoName), "memoName");
    QTEST(shower.fontPixels, "fontPixels");
    QTEST(shower.lines, "lines");
}

void MeteorShowersTest::tabsAreInMonthOrder()
{
    // The month lookup relies on the tags never falling along the tabs; the widget relies on
    // the object names being distinct.
    QSet<QString> names;
    QSet<QString> memos;
    int previousTag = 1;
    for (const MeteorShower &shower : MeteorShowers()) {
        QVERIFY(shower.tag >= previousTag && shower.tag <= 12);
        previousTag = shower.tag;
        names.insert(QString::fromLatin1(shower.name));
        memos.insert(QString::fromLatin1(shower.memoName));
    }
    QCOMPARE(names.size(), 10);
    QCOMPARE(memos.size(), 10);
}

void MeteorShowersTest::tabForMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("caption");

    QTest::newRow("January") << 1 << "Quadrantids";
    QTest::newRow("February") << 2 << "Lyrids";
    QTest::newRow("March") << 3 << "Lyrids";
    QTest::newRow("April") << 4 << "Lyrids";
    QTest::newRow("May") << 5 << "Eta Aquarids";
    QTest::newRow("June") << 6 << "Delta Aquarids";
    QTest::newRow("July") << 7 << "Delta Aquarids";
    QTest::newRow("August") << 8 << "Perseids";
    QTest::newRow("September") << 9 << "Orionids";
    QTest::newRow("October") << 10 << "Orionids";
    // Two showers peak in November and two in December: the earlier tab wins.
    QTest::newRow("November") << 11 << "South Taurids";
    QTest::newRow("December") << 12 << "Geminids";
    QTest::newRow("month 0") << 0 << "Quadrantids";
    QTest::newRow("month 13 wraps to the first tab") << 13 << "Quadrantids";
}

void MeteorShowersTest::tabForMonth()
{
    QFETCH(int, month);

    const int tab = MeteorTabForMonth(month);
    QVERIFY(tab >= 0 && tab < int(MeteorShowers().size()));
    QTEST(QString::fromLatin1(MeteorShowers().at(std::size_t(tab)).caption), "caption");
}

QTEST_APPLESS_MAIN(MeteorShowersTest)
#include "tst_meteorshowers.moc"
