#include "platform/ClockChangeWatch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {
// A folder standing for /etc, with a zone file that is a link into a small zone database, as
// the time service keeps it.
class ZoneFolder
{
public:
    ZoneFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("zoneinfo"));
        for (const char *zone : {"London", "Tokyo"})
            write(QStringLiteral("zoneinfo/%1").arg(QLatin1String(zone)), zone);
        relink(QStringLiteral("London"));
    }
    QString zoneFile() const { return path(QStringLiteral("localtime")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // As the time service changes the zone: a new link renamed over the old one.
    bool relink(const QString &zone) const
    {
        const QByteArray fresh = QFile::encodeName(path(QStringLiteral("localtime.new")));
        const QByteArray target = QFile::encodeName(path(QStringLiteral("zoneinfo/") + zone));
        return ::symlink(target.constData(), fresh.constData()) == 0 &&
               std::rename(fresh.constData(), QFile::encodeName(zoneFile()).constData()) == 0;
    }
    // As a package manager updates the database: a new file renamed over the old one.
    bool replace(const QString &name, const QByteArray &content) const
    {
        return write(name + QStringLiteral(".new"), content) &&
               std::rename(QFile::encodeName(path(name + QStringLiteral(".new"))).constData(),
                           QFile::encodeName(path(name)).constData()) == 0;
    }
    bool write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

private:
    QTemporaryDir m_dir;
};
} // namespace

class ClockChangeWatchTest : public QObject
{
    Q_OBJECT
private slots:
    void zoneChangesAreSeen_data();
    void zoneChangesAreSeen();
    void otherFilesOfTheFolderAreNoZoneChange();
    void copiedZoneFileWatchesTheDatabaseFile();
    void burstOfChangesIsToldOnce();
};

void ClockChangeWatchTest::zoneChangesAreSeen_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the link renamed over by one to another zone") << "relink";
    QTest::newRow("the zone's file in the database replaced") << "update";
    QTest::newRow("the link replaced by a copy of a zone") << "copy";
}

// Each way the zone of the machine changes is told once, and so is the next change after it,
// which must be watched anew.
void ClockChangeWatchTest::zoneChangesAreSeen()
{
    QFETCH(QString, change);
    ZoneFolder folder;
    ClockChangeWatch watch(nullptr, folder.zoneFile());
    QSignalSpy changed(&watch, &ClockChangeWatch::zoneChanged);

    if (change == QLatin1String("relink"))
        QVERIFY(folder.relink(QStringLiteral("Tokyo")));
    else if (change == QLatin1String("update"))
        QVERIFY(folder.replace(QStringLiteral("zoneinfo/London"), "London, new rules"));
    else
        QVERIFY(folder.replace(QStringLiteral("localtime"), "Tokyo, copied"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 5000);
    QTest::qWait(100);
    QCOMPARE(changed.size(), 1);

    // The next change of the zone now in force is seen too.
    if (change == QLatin1String("relink"))
        QVERIFY(folder.replace(QStringLiteral("zoneinfo/Tokyo"), "Tokyo, new rules"));
    else
        QVERIFY(folder.relink(QStringLiteral("Tokyo")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 5000);
}

void ClockChangeWatchTest::otherFilesOfTheFolderAreNoZoneChange()
{
    ZoneFolder folder;
    ClockChangeWatch watch(nullptr, folder.zoneFile());
    QSignalSpy changed(&watch, &ClockChangeWatch::zoneChanged);
    QVERIFY(folder.write(QStringLiteral("hostname"), "meridane"));
    QVERIFY(folder.replace(QStringLiteral("resolv.conf"), "nameserver 127.0.0.1"));
    QVERIFY(QFile::remove(folder.path(QStringLiteral("hostname"))));
    QTest::qWait(300);
    QCOMPARE(changed.size(), 0);
}

// Where the zone file is a copy, the zone's file in the database is watched by its own path,
// and still after it was replaced.
void ClockChangeWatchTest::copiedZoneFileWatchesTheDatabaseFile()
{
    ZoneFolder folder;
    QVERIFY(folder.replace(QStringLiteral("localtime"), "London, copied"));
    ClockChangeWatch watch(nullptr, folder.zoneFile(), folder.path(QStringLiteral("zoneinfo/London")));
    QSignalSpy changed(&watch, &ClockChangeWatch::zoneChanged);

    QVERIFY(folder.replace(QStringLiteral("zoneinfo/London"), "London, new rules"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 5000);
    QVERIFY(folder.replace(QStringLiteral("zoneinfo/London"), "London, newer rules"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 5000);
}

// An update of the database replaces the zone's file and, with it, the link's neighbours;
// the time service may write a link and replace the file within a moment. One change is told
// for the lot, after it.
void ClockChangeWatchTest::burstOfChangesIsToldOnce()
{
    ZoneFolder folder;
    ClockChangeWatch watch(nullptr, folder.zoneFile());
    QSignalSpy changed(&watch, &ClockChangeWatch::zoneChanged);

    QVERIFY(folder.replace(QStringLiteral("zoneinfo/London"), "London, new rules"));
    QVERIFY(folder.relink(QStringLiteral("Tokyo")));
    QVERIFY(folder.replace(QStringLiteral("zoneinfo/Tokyo"), "Tokyo, new rules"));
    QVERIFY(folder.replace(QStringLiteral("zoneinfo/Tokyo"), "Tokyo, newer rules"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 5000);
    QTest::qWait(500);
    QCOMPARE(changed.size(), 1);
}

QTEST_GUILESS_MAIN(ClockChangeWatchTest)
#include "tst_clockchangewatch.moc"
