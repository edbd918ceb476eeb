/*
 * Checks how data files are found and read. FindDataFile and ReadTextFileLines look in the working
 * directory first and then in the folder named by MERIDANE_DATA_DIR, which InstalledDataFolder
 * reports back unchanged. Each case writes its copies into a scratch working directory and a
 * temporary installed folder and sets the variable through ScopedEnvironment. A name found nowhere
 * resolves to itself, and reading it throws a Failure that names it. CanCreateFilesIn is checked
 * against folders that take or refuse a file, and must leave nothing behind.
 */
#include "ScopedEnvironment.h"
#include "ScratchDirectory.h"
#include "platform/DataFiles.h"
#include "platform/TextFile.h"
#include "base/Failure.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Where the side files are found: the working directory's copy, then the installed one.
class DataFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void workingDirectoryThenInstalledFolder_data();
    void workingDirectoryThenInstalledFolder();
    void missingEverywhereFailsByTheBareName();
    void folderThatTakesNoFile_data();
    void folderThatTakesNoFile();
};

void DataFilesTest::workingDirectoryThenInstalledFolder_data()
{
    QTest::addColumn<bool>("inWorkingDirectory");
    QTest::addColumn<QString>("installedFolder"); // "scratch": a folder holding its copy
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("both: the working directory's")
        << true << "scratch" << QStringList{"working"};
    QTest::newRow("installed only") << false << "scratch" << QStringList{"installed"};
    // An empty installed folder is reported as empty, and the working copy is still read.
    QTest::newRow("working directory, no installed folder")
        << true << "" << QStringList{"working"};
    // A folder that does not exist is reported as given, and the working copy wins regardless.
    QTest::newRow("installed folder missing") << true << "/nonexistent/meridane"
                                              << QStringList{"working"};
}

void DataFilesTest::workingDirectoryThenInstalledFolder()
{
    QFETCH(bool, inWorkingDirectory);
    QFETCH(QString, installedFolder);
    QFETCH(QStringList, lines);

    // The files are read by a bare relative name, so this scratch directory acts as the working
    // directory.
    ScratchDirectory working;
    if (inWorkingDirectory)
        working.write(QStringLiteral("moon.txt"), "working\r\n");
    QTemporaryDir installed;
    // Only the "scratch" marker is replaced by the real temporary path, so the comparison below
    // expects that path; the other rows expect their text unchanged.
    if (installedFolder == QLatin1String("scratch")) {
        installedFolder = installed.path();
        QFile file(installed.filePath(QStringLiteral("moon.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("installed\r\n");
    }
    ScopedEnvironment folder("MERIDANE_DATA_DIR", installedFolder.toUtf8());

    QCOMPARE(InstalledDataFolder(), installedFolder);
    // Both copies end in CRLF, yet each is read as one line with no line end.
    QCOMPARE(ReadTextFileLines(QStringLiteral("moon.txt")), lines);
}

void DataFilesTest::missingEverywhereFailsByTheBareName()
{
    ScratchDirectory working;
    QTemporaryDir installed;
    ScopedEnvironment folder("MERIDANE_DATA_DIR", installed.path().toUtf8());
    // A folder of that name in the working directory hides the installed file, as it
    // always stopped the reading.
    QVERIFY(QDir().mkdir(QStringLiteral("sun.txt")));
    QFile file(installed.filePath(QStringLiteral("sun.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));

    for (const QString &name : {QStringLiteral("moon.txt"), QStringLiteral("sun.txt")}) {
        // Both names resolve to themselves: moon.txt exists nowhere, and sun.txt exists only in
        // the installed folder but is hidden by the folder made above.
        QCOMPARE(FindDataFile(name), name);
        try {
            ReadTextFileLines(name);
            QFAIL("read a file that is nowhere");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), QStringLiteral("Cannot open file ") + name);
        }
    }
}

void DataFilesTest::folderThatTakesNoFile_data()
{
    // Root writes through any permission bits, so the folders here refuse for other reasons.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("writable");
    QTest::newRow("scratch folder") << "scratch" << true;
    QTest::newRow("working directory removed") << "vanished" << false;
    QTest::newRow("kernel file system") << "proc" << false;
    QTest::newRow("no such folder") << "missing" << false;
}

void DataFilesTest::folderThatTakesNoFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, writable);

    ScratchDirectory working;
    // "." is the scratch working directory itself, which takes a file.
    QString folder = QStringLiteral(".");
    if (kind == QLatin1String("vanished")) {
        QVERIFY(QDir().mkdir(QStringLiteral("gone")));
        // The process stays inside gone while it is removed, so "." then names a directory that no
        // longer exists.
        QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
        QCOMPARE(rmdir(qPrintable(working.filePath(QStringLiteral("gone")))), 0);
    } else if (kind == QLatin1String("proc")) {
        folder = QStringLiteral("/proc");
    } else if (kind == QLatin1String("missing")) {
        folder = QStringLiteral("no/such/folder");
    }

    QCOMPARE(CanCreateFilesIn(folder), writable);
    QCOMPARE(working.entries(), QStringList{}); // the probe leaves nothing behind
}

QTEST_GUILESS_MAIN(DataFilesTest)
#include "tst_datafiles.moc"
