#include "platform/ClockChangeWatch.h"
#include "platform/ZoneFileReader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace
{
QDateTime Utc(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC);
}

// A small zone database: Europe/Berlin copied from the system's, and a zone file that links
// to it as /etc/localtime does. It lies right under /tmp: QTimeZone takes the path to it as
// part of a zone's id, and refuses an id with a long part.
class ZoneCopy
{
public:
    ZoneCopy() : m_dir(QStringLiteral("/tmp/zf-XXXXXX"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Europe"));
        m_ready = QFile::copy(system(QStringLiteral("Europe/Berlin")), berlin()) &&
                  ::symlink(QFile::encodeName(berlin()).constData(),
                            QFile::encodeName(localtime()).constData()) == 0;
    }
    bool ready() const { return m_dir.isValid() && m_ready; }
    QString folder() const { return m_dir.path(); }
    QString berlin() const { return m_dir.filePath(QStringLiteral("Europe/Berlin")); }
    QString localtime() const { return m_dir.filePath(QStringLiteral("localtime")); }

    // As a package manager updates the database: the new file is written beside the old one
    // and renamed over it. The new rules are those of another zone of the system.
    bool giveBerlinTheRulesOf(const QString &zone) const
    {
        const QString fresh = berlin() + QStringLiteral(".dpkg-new");
        return QFile::copy(system(zone), fresh) &&
               std::rename(QFile::encodeName(fresh).constData(),
                           QFile::encodeName(berlin()).constData()) == 0;
    }

private:
    static QString system(const QString &zone)
    {
        return ZoneFileReader::SystemFolder() + QLatin1Char('/') + zone;
    }

    QTemporaryDir m_dir;
    bool m_ready = false;
};
} // namespace

class ZoneFileReaderTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newRulesAreReadAgain_data();
    void newRulesAreReadAgain();
    void unknownZoneIsInvalid();
    void updateOfTheDatabaseIsSeenWithoutRestart();
};

void ZoneFileReaderTest::initTestCase()
{
    for (const char *zone : {"Europe/Berlin", "Africa/Lagos", "Asia/Tokyo"})
        if (!QFile::exists(ZoneFileReader::SystemFolder() + QLatin1Char('/') + QLatin1String(zone)))
            QSKIP("the system's tz database is not installed");
}

void ZoneFileReaderTest::newRulesAreReadAgain_data()
{
    QTest::addColumn<QString>("newRules");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // The change lies ahead: this winter is the same, next summer is not.
    QTest::newRow("summer time given up") << "Africa/Lagos" << Utc(2027, 7, 1) << 7200 << 3600;
    QTest::newRow("same in winter") << "Africa/Lagos" << Utc(2027, 1, 15) << 3600 << 3600;
    QTest::newRow("another offset") << "Asia/Tokyo" << Utc(2027, 1, 15) << 3600 << 32400;
}

void ZoneFileReaderTest::newRulesAreReadAgain()
{
    QFETCH(QString, newRules);
    QFETCH(QDateTime, instant);
    QFETCH(int, before);
    QFETCH(int, after);
    ZoneCopy copy;
    QVERIFY(copy.ready());
    ZoneFileReader reader(copy.folder());

    const QTimeZone old = reader.zone("Europe/Berlin");
    QVERIFY(old.isValid());
    QCOMPARE(old.offsetFromUtc(instant), before);

    QVERIFY(copy.giveBerlinTheRulesOf(newRules));
    reader.reread();
    QCOMPARE(reader.zone("Europe/Berlin").offsetFromUtc(instant), after);
    // A zone read before keeps what it was read with.
    QCOMPARE(old.offsetFromUtc(instant), before);

    // And again, back to the old rules: every update is read.
    QVERIFY(copy.giveBerlinTheRulesOf(QStringLiteral("Europe/Berlin")));
    reader.reread();
    QCOMPARE(reader.zone("Europe/Berlin").offsetFromUtc(instant), before);
}

void ZoneFileReaderTest::unknownZoneIsInvalid()
{
    ZoneCopy copy;
    QVERIFY(copy.ready());
    ZoneFileReader reader(copy.folder());
    QVERIFY(!reader.zone("Asia/Tokyo").isValid()); // not in this database
    QVERIFY(!reader.zone(QByteArray()).isValid());
    reader.reread();
    QVERIFY(!reader.zone("Europe/Nowhere").isValid());
    QVERIFY(reader.zone("Europe/Berlin").isValid());
}

// The way the program runs it: the watch sees the zone's file replaced through the zone
// file's link, and the zone read after the signal has the new rules.
void ZoneFileReaderTest::updateOfTheDatabaseIsSeenWithoutRestart()
{
    ZoneCopy copy;
    QVERIFY(copy.ready());
    ZoneFileReader reader(copy.folder());
    ClockChangeWatch watch(nullptr, copy.localtime());
    connect(&watch, &ClockChangeWatch::zoneChanged, this, [&reader] { reader.reread(); });
    QSignalSpy changed(&watch, &ClockChangeWatch::zoneChanged);
    const QDateTime summer = Utc(2027, 7, 1);
    QCOMPARE(reader.zone("Europe/Berlin").offsetFromUtc(summer), 7200);

    QVERIFY(copy.giveBerlinTheRulesOf(QStringLiteral("Africa/Lagos")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 5000);
    QCOMPARE(reader.zone("Europe/Berlin").offsetFromUtc(summer), 3600);

    // The file renamed over the old one is watched in its turn.
    QVERIFY(copy.giveBerlinTheRulesOf(QStringLiteral("Asia/Tokyo")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 5000);
    QCOMPARE(reader.zone("Europe/Berlin").offsetFromUtc(summer), 32400);
}

QTEST_GUILESS_MAIN(ZoneFileReaderTest)
#include "tst_zonefilereader.moc"
