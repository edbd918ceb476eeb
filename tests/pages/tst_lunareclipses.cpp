#include "pages/LunarEclipses.h"

#include <QTest>

#include <cstdlib>

Q_DECLARE_METATYPE(LunarEclipseKind)

namespace
{
QDateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// The table's eclipse nearest an instant, or nullptr when none lies within a day of it.
const LunarEclipse *NearestEclipse(qint64 instant)
{
    for (const LunarEclipse &eclipse : LunarEclipseTable())
        if (std::llabs(eclipse.greatest - instant) < 86400)
            return &eclipse;
    return nullptr;
}
} // namespace

class LunarEclipsesTest : public QObject
{
    Q_OBJECT
private slots:
    void publishedInstants_data();
    void publishedInstants();
    void tableIsOrderedAndSpaced();
    void centuryHasTheCataloguesCount();
    void nextEclipse_data();
    void nextEclipse();
    void captionHoldsForItsWholeSpan();
};

void LunarEclipsesTest::publishedInstants_data()
{
    QTest::addColumn<QDateTime>("greatest");
    QTest::addColumn<LunarEclipseKind>("kind");

    // Greatest eclipse as published, in UT. The Wikipedia articles quote the
    // predictions of F. Espenak (NASA), as does the Astronomical League of the
    // Philippines; moonblink.info computes its own. Later than the present, the UT of an
    // eclipse hangs on an estimate of the Earth's turning (TT - UT): these sources estimate
    // it as the table does.
    // moonblink.info/Eclipse/eclipse/2000_01_21: "Maximum eclipse: 04:43:31 UT"
    QTest::newRow("2000-01-21 total") << Utc(2000, 1, 21, 4, 43, 31) << LunarEclipseKind::Total;
    // star-gazing.co.uk, partial lunar eclipse of 16 July 2019: the umbral phase from
    // 20:01:43 to 22:59:39 UT, greatest midway (its "maximum" of 21:31:54 is in dynamical
    // time, 70 s ahead of UT); farmersalmanac.com: "Mid-eclipse: 5:30 p.m." EDT
    QTest::newRow("2019-07-16 partial")
        << Utc(2019, 7, 16, 21, 30, 41) << LunarEclipseKind::Partial;
    // moonblink.info/Eclipse/eclipse/2020_01_10: "Maximum eclipse: 19:09:59 UT"
    QTest::newRow("2020-01-10 penumbral")
        << Utc(2020, 1, 10, 19, 9, 59) << LunarEclipseKind::Penumbral;
    // Wikipedia, "June 2020 lunar eclipse", contacts (UTC): greatest 19:25:02
    QTest::newRow("2020-06-05 penumbral")
        << Utc(2020, 6, 5, 19, 25, 2) << LunarEclipseKind::Penumbral;
    // astroleaguephils.org, "November 19, 2021 Partial Lunar Eclipse": maximum 17:02:55 PST (UTC+8)
    QTest::newRow("2021-11-19 partial") << Utc(2021, 11, 19, 9, 2, 55) << LunarEclipseKind::Partial;
    // moonblink.info/Eclipse/eclipse/2022_11_08: "Maximum eclipse: 10:59:09 UT"
    QTest::newRow("2022-11-08 total") << Utc(2022, 11, 8, 10, 59, 9) << LunarEclipseKind::Total;
    // moonblink.info/Eclipse/eclipse/2025_03_14: "Maximum eclipse: 06:58:42 UT"
    QTest::newRow("2025-03-14 total") << Utc(2025, 3, 14, 6, 58, 42) << LunarEclipseKind::Total;
    // Wikipedia, "June 2029 lunar eclipse", contacts (UTC): greatest 3:22:05
    QTest::newRow("2029-06-26 total") << Utc(2029, 6, 26, 3, 22, 5) << LunarEclipseKind::Total;
    // moonblink.info/Eclipse/eclipse/2036_08_07: "Maximum eclipse: 02:51:10 UT"
    QTest::newRow("2036-08-07 total") << Utc(2036, 8, 7, 2, 51, 10) << LunarEclipseKind::Total;
    // Wikipedia, "January 2037 lunar eclipse", contacts (UTC): greatest 14:00:16
    QTest::newRow("2037-01-31 total") << Utc(2037, 1, 31, 14, 0, 16) << LunarEclipseKind::Total;
}

void LunarEclipsesTest::publishedInstants()
{
    QFETCH(QDateTime, greatest);
    QFETCH(LunarEclipseKind, kind);

    const LunarEclipse *eclipse = NearestEclipse(greatest.toSecsSinceEpoch());
    QVERIFY2(eclipse, "no eclipse in the table that day");
    // The page shows seconds, but future instants hang on the Earth's turning, which no
    // table knows to the second: agreement within half a minute is what the tables share.
    const qint64 difference = eclipse->greatest - greatest.toSecsSinceEpoch();
    QVERIFY2(std::llabs(difference) <= 30, qPrintable(QStringLiteral("%1 s off").arg(difference)));
    QCOMPARE(eclipse->kind, kind);
}

void LunarEclipsesTest::tableIsOrderedAndSpaced()
{
    const std::span<const LunarEclipse> table = LunarEclipseTable();
    QVERIFY(!table.empty());
    QVERIFY(table.front().greatest >= Utc(2000, 1, 1).toSecsSinceEpoch());
    QVERIFY(table.back().greatest >= Utc(2100, 12, 1).toSecsSinceEpoch());
    // Two eclipses of the Moon are at least one lunation apart (29.27 days at the least),
    // and no more than six lunations pass without one (six long ones add up to 178.5 days).
    for (size_t i = 1; i < table.size(); ++i) {
        const qint64 gap = table[i].greatest - table[i - 1].greatest;
        QVERIFY2(gap > 29 * 86400 && gap < 179 * 86400,
                 qPrintable(EclipseCaption(table[i].greatest)));
    }
}

// The 21st century in the NASA five-millennium catalogue (F. Espenak): 228 eclipses of
// the Moon, 86 penumbral, 57 partial and 85 total (as quoted by zpag.net/Lunar.html and
// hvezdarna-fp.eu, "Lunar Eclipses: 2001 to 2100"). A missed or an extra grazing eclipse
// would show here.
void LunarEclipsesTest::centuryHasTheCataloguesCount()
{
    const qint64 from = Utc(2001, 1, 1).toSecsSinceEpoch();
    const qint64 to = Utc(2101, 1, 1).toSecsSinceEpoch();
    int penumbral = 0, partial = 0, total = 0;
    for (const LunarEclipse &eclipse : LunarEclipseTable()) {
        if (eclipse.greatest < from || eclipse.greatest >= to)
            continue;
        switch (eclipse.kind) {
        case LunarEclipseKind::Penumbral: ++penumbral; break;
        case LunarEclipseKind::Partial: ++partial; break;
        case LunarEclipseKind::Total: ++total; break;
        }
    }
    QCOMPARE(penumbral, 86);
    QCOMPARE(partial, 57);
    QCOMPARE(total, 85);
}

void LunarEclipsesTest::nextEclipse_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("caption");

    const QString first = QStringLiteral("1/21/00 4:47:13 UTC");
    const QString july2000 =
        EclipseCaption(NearestEclipse(Utc(2000, 7, 16, 13, 56).toSecsSinceEpoch())->greatest);
    QVERIFY(july2000.startsWith(QStringLiteral("7/16/00 13:5")));

    QTest::newRow("long before") << Utc(1970, 1, 1) << first;
    QTest::newRow("the page's own year") << Utc(1999, 12, 31, 23, 59, 59) << first;
    // The eclipse's true greatest (04:43) comes before the caption's instant; the caption
    // stands as written until its own instant has passed.
    QTest::newRow("after the true greatest") << Utc(2000, 1, 21, 4, 45) << first;
    QTest::newRow("at the caption's instant") << Utc(2000, 1, 21, 4, 47, 13) << first;
    QTest::newRow("a second later") << Utc(2000, 1, 21, 4, 47, 14) << july2000;

    const qint64 march2026 = NearestEclipse(Utc(2026, 3, 3, 11, 34).toSecsSinceEpoch())->greatest;
    const qint64 august2026 = NearestEclipse(Utc(2026, 8, 28, 4, 13).toSecsSinceEpoch())->greatest;
    const QString march = EclipseCaption(march2026);
    const QString august = EclipseCaption(august2026);
    QVERIFY(march.startsWith(QStringLiteral("3/3/26 11:3")));
    QVERIFY(august.startsWith(QStringLiteral("8/28/26 4:1")));
    QTest::newRow("just before") << QDateTime::fromSecsSinceEpoch(march2026 - 1, Qt::UTC) << march;
    QTest::newRow("at its greatest") << QDateTime::fromSecsSinceEpoch(march2026, Qt::UTC) << march;
    QTest::newRow("just after") << QDateTime::fromSecsSinceEpoch(march2026 + 1, Qt::UTC) << august;
    // The first eclipse of 2027 is penumbral, on 20 February.
    const QString february =
        EclipseCaption(NearestEclipse(Utc(2027, 2, 20, 23, 13).toSecsSinceEpoch())->greatest);
    QVERIFY(february.startsWith(QStringLiteral("2/20/27 23:1")));
    QTest::newRow("December 2026") << Utc(2026, 12, 14, 12) << february;

    const qint64 last = LunarEclipseTable().back().greatest;
    QTest::newRow("at the table's last")
        << QDateTime::fromSecsSinceEpoch(last, Qt::UTC) << EclipseCaption(last);
    // Beyond the table nothing is known: better an empty box than a date in the past.
    QTest::newRow("past the table")
        << QDateTime::fromSecsSinceEpoch(last + 1, Qt::UTC) << QString();
    QTest::newRow("far future") << Utc(9999, 12, 31, 23, 59, 59) << QString();
}

void LunarEclipsesTest::nextEclipse()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, caption);

    const NextEclipseText next = NextLunarEclipseText(now);
    QCOMPARE(next.caption, caption);
    QVERIFY(next.validFrom <= now.toSecsSinceEpoch());
    QVERIFY(now.toSecsSinceEpoch() <= next.validUntil);
}

void LunarEclipsesTest::captionHoldsForItsWholeSpan()
{
    // Walking from span to span meets every eclipse once, in order, and each span's ends
    // give the same caption as its inside: the page may sleep through a whole span.
    QDateTime now = Utc(1999, 1, 1);
    NextEclipseText text = NextLunarEclipseText(now);
    int shown = 0;
    while (!text.caption.isEmpty()) {
        QCOMPARE(
            NextLunarEclipseText(QDateTime::fromSecsSinceEpoch(text.validUntil, Qt::UTC)).caption,
            text.caption);
        const NextEclipseText following =
            NextLunarEclipseText(QDateTime::fromSecsSinceEpoch(text.validUntil + 1, Qt::UTC));
        QCOMPARE(following.validFrom, text.validUntil + 1);
        QVERIFY(following.caption != text.caption);
        text = following;
        ++shown;
    }
    // The caption as first written, then every eclipse after 2000-01-21 04:47:13.
    QCOMPARE(shown, int(LunarEclipseTable().size()));
}

QTEST_APPLESS_MAIN(LunarEclipsesTest)
#include "tst_lunareclipses.moc"
