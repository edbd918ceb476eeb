/*
 * Tests TabledEnglishZoneName, which gives English long zone names from a table, against ICU's own
 * TimeZoneNames. initTestCase collects every zone id ICU knows and an English TimeZoneNames
 * instance. The first test walks all ids, both standard and daylight, at several instants, and
 * compares each answer the table gives with ICU's name for the canonical id. The second test pins
 * cases where the table must return an empty optional, which leaves the name to ICU, and a few
 * where it must answer.
 */
#include "platform/EnglishZoneNames.h"

#include <QDateTime>
#include <QTest>

#include <memory>
#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

namespace
{
// Noon UTC on the given date, in milliseconds since the epoch, the unit both the table and ICU's
// UDate take.
qint64 Ms(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
}

QString FromIcu(const icu::UnicodeString &text)
{
    // UnicodeString holds UTF-16 code units, as QChar does, so its buffer is viewed as QChars and
    // copied with its explicit length; no terminator is needed.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
} // namespace

// The table made at build time must say what ICU says, wherever it answers at all.
class EnglishZoneNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_names.reset(icu::TimeZoneNames::createInstance(icu::Locale::getEnglish(), status));
        QVERIFY(U_SUCCESS(status));
        const std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
        QVERIFY(U_SUCCESS(status));
        while (const icu::UnicodeString *id = ids->snext(status))
            m_ids.append(FromIcu(*id).toUtf8());
        // Guards the first test, which would pass with nothing compared on a short or empty list.
        QVERIFY(m_ids.size() > 400);
    }

    void agreesWithIcuForEveryZone_data()
    {
        QTest::addColumn<qint64>("instant");
        QTest::addColumn<bool>("mostAnswered");
        QTest::newRow("2026 January") << Ms(2026, 1, 15) << true;
        QTest::newRow("2026 July") << Ms(2026, 7, 15) << true;
        QTest::newRow("2011 March") << Ms(2011, 3, 27) << true;
        QTest::newRow("1995 October") << Ms(1995, 10, 1) << true;
        QTest::newRow("2045 December") << Ms(2045, 12, 24) << true;
        // ICU's zones take their names from 1970 on: before, nearly all are left to it.
        QTest::newRow("1965 June") << Ms(1965, 6, 1) << false;
    }
    void agreesWithIcuForEveryZone()
    {
        QFETCH(qint64, instant);
        QFETCH(bool, mostAnswered);
        int answered = 0;
        for (const QByteArray &id : std::as_const(m_ids)) {
            for (const bool daylight : {false, true}) {
                // An empty optional means the table does not answer, and that pair is not
                // compared.
                const std::optional<QString> tabled = TabledEnglishZoneName(id, daylight, instant);
                if (!tabled)
                    continue;
                ++answered;
                QCOMPARE(*tabled, Icu(id, daylight, instant));
            }
        }
        // Nothing compared would pass too: most zones must have been answered.
        if (mostAnswered)
            QVERIFY2(answered > m_ids.size(), qPrintable(QString::number(answered)));
    }

    void leavesToIcuWhatItCannotSay_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("daylight");
        QTest::addColumn<qint64>("instant");
        QTest::addColumn<QString>("expected"); // empty: no answer
        QTest::newRow("London in summer") << QByteArray("Europe/London") << true
                                          << Ms(2026, 7, 1) << "British Summer Time";
        // Europe/Kiev is a link; ICU names it through its canonical zone, and the table must
        // answer under the link's own id too.
        QTest::newRow("a link's own id") << QByteArray("Europe/Kiev") << false << Ms(2026, 1, 1)
                                         << "Eastern European Standard Time";
        QTest::newRow("not a zone") << QByteArray("Mars/Olympus_Mons") << false
                                    << Ms(2026, 1, 1) << QString();
        // A POSIX rule string is not a zone id, so the table gives no answer.
        QTest::newRow("a POSIX rule") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << true
                                      << Ms(2026, 7, 1) << QString();
        QTest::newRow("empty id") << QByteArray() << false << Ms(2026, 1, 1) << QString();
        QTest::newRow("a zone English has no name for") << QByteArray("Etc/GMT-3") << false
                                                        << Ms(2026, 1, 1) << QString();
        // London kept summer time all year until late 1971, under another name.
        QTest::newRow("before the span") << QByteArray("Europe/London") << true
                                         << Ms(1969, 7, 1) << QString();
        QTest::newRow("no daylight name") << QByteArray("Asia/Kolkata") << true
                                          << Ms(2026, 7, 1) << QString();
    }
    void leavesToIcuWhatItCannotSay()
    {
        QFETCH(QByteArray, id);
        QFETCH(bool, daylight);
        QFETCH(qint64, instant);
        QFETCH(QString, expected);
        const std::optional<QString> tabled = TabledEnglishZoneName(id, daylight, instant);
        QCOMPARE(tabled.value_or(QString()), expected);
        // Both checks are needed: an answer of an empty string would pass the first but fail the
        // second.
        QCOMPARE(tabled.has_value(), !expected.isEmpty());
    }

private:
    QString Icu(const QByteArray &id, bool daylight, qint64 instant) const
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString canonical;
        UBool isSystemId = false;
        // The name is asked for the canonical id, so a link gets the same name as the zone it
        // points to.
        icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(id.constData()), canonical,
                                      isSystemId, status);
        icu::UnicodeString name;
        m_names->getDisplayName(canonical, daylight ? UTZNM_LONG_DAYLIGHT : UTZNM_LONG_STANDARD,
                                UDate(instant), name);
        return FromIcu(name);
    }

    // Created once in initTestCase and shared by every comparison.
    std::unique_ptr<icu::TimeZoneNames> m_names;
    // Every id ICU enumerates, as UTF-8, the form TabledEnglishZoneName takes.
    QList<QByteArray> m_ids;
};

QTEST_GUILESS_MAIN(EnglishZoneNamesTest)
#include "tst_englishzonenames.moc"
