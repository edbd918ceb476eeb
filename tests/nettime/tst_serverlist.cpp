#include "FileSizeLimit.h"
#include "KilledWriter.h"
#include "ScopedEnvironment.h"
#include "ScratchDirectory.h"
#include "nettime/BuiltInServers.h"
#include "nettime/ServerListFile.h"
#include "nettime/ServerListText.h"
#include "platform/RegularFile.h"
#include "base/Failure.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The server list file: its line rules, and reading and writing it by its bare name.
class ServerListTest : public QObject
{
    Q_OBJECT
private slots:
    void lineRules_data();
    void lineRules();
    void writingEndsEveryEntryWithCrLf_data();
    void writingEndsEveryEntryWithCrLf();
    void everyByteComesBackUnchanged();
    void shippedFileHoldsTheBuiltInList();

    void readsByBareNameFromWorkingDirectory();
    void unreadableFileFails_data();
    void unreadableFileFails();
    void writeReplacesTheWholeFile();
    void uncreatableFileFails();
    void failedWriteLeavesOldFile_data();
    void failedWriteLeavesOldFile();

    void userCopyThenWorkingDirectoryThenInstalled_data();
    void userCopyThenWorkingDirectoryThenInstalled();
    void saveGoesWhereTheNextReadFindsIt_data();
    void saveGoesWhereTheNextReadFindsIt();

    void whatLiesUnderTheName_data();
    void whatLiesUnderTheName();
    void writeThroughLink();
    void killedSaveLeavesOldOrNewFile();
};

namespace {
// The three places a list can lie: the user's config folder ($XDG_CONFIG_HOME/Meridane), the
// working directory and the installed data folder, each a scratch folder of its own.
struct ListFolders {
    ListFolders()
        : config("XDG_CONFIG_HOME", configHome.path().toUtf8()),
          data("MERIDANE_DATA_DIR", installed.path().toUtf8())
    {
    }
    QString userFile() const { return configHome.filePath(QStringLiteral("Meridane/mdhosts.txt")); }
    void writeUser(const QByteArray &text) const
    {
        QVERIFY(QDir().mkpath(configHome.filePath(QStringLiteral("Meridane"))));
        writeFile(userFile(), text);
    }
    void writeInstalled(const QByteArray &text) const
    {
        writeFile(installed.filePath(QStringLiteral("mdhosts.txt")), text);
    }
    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    ScratchDirectory working;
    QTemporaryDir configHome;
    QTemporaryDir installed;
    ScopedEnvironment config;
    ScopedEnvironment data;
};
} // namespace

void ServerListTest::lineRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("entries");

    auto row = [](const char *name, QByteArray text, QStringList entries) {
        QTest::newRow(name) << text << entries;
    };
    row("empty file", "", {});
    row("CR LF ends", "a\r\nb\r\n", {"a", "b"});
    row("LF ends read the same", "a\nb\n", {"a", "b"});
    row("CR ends read the same", "a\rb\r", {"a", "b"});
    row("mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"});
    row("last line without end", "a\r\nb", {"a", "b"});
    row("single name without end", "a", {"a"});
    row("end at the very end adds nothing", "a\r\n", {"a"});
    row("lone line end is one empty entry", "\r\n", {""});
    row("blank line in the middle", "a\r\n\r\nb\r\n", {"a", "", "b"});
    row("LF then CR is two ends", "a\n\rb", {"a", "", "b"});
    row("CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"});
    row("no trimming", "  a b \t\r\n\t\r\n", {"  a b \t", "\t"});
    row("duplicates and order kept", "z\r\na\r\nz\r\n", {"z", "a", "z"});
    row("NUL ends the text", QByteArray("a\r\nb\0c\r\nd\r\n", 11), {"a", "b"});
    row("NUL first", QByteArray("\0a\r\n", 4), {});
    row("NUL inside a line end", QByteArray("a\r\0\nb", 5), {"a"});
    row("8-bit names", "h\xe9te.example\r\n\xff\r\n", {QString::fromLatin1("h\xe9te.example"),
                                                        QString::fromLatin1("\xff")});
    // A Western Windows file's punctuation reads as what it shows there, not as controls.
    row("Windows-1252 punctuation", "\x93quoted\x94 \x96 \x80\x85\x99\r\n",
        {QStringLiteral("\u201Cquoted\u201D \u2013 \u20AC\u2026\u2122")});
    row("unassigned bytes keep their number", "\x81\x8d\x8f\x90\x9d",
        {QStringLiteral("\u0081\u008D\u008F\u0090\u009D")});
}

void ServerListTest::lineRules()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, entries);
    QCOMPARE(ParseServerList(text), entries);
}

void ServerListTest::writingEndsEveryEntryWithCrLf_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("no entries") << QStringList{} << QByteArray();
    QTest::newRow("last entry too") << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty and blank entries kept")
        << QStringList{"", " ", "a"} << QByteArray("\r\n \r\na\r\n");
    QTest::newRow("duplicates kept") << QStringList{"a", "a"} << QByteArray("a\r\na\r\n");
    // The file is 8-bit text: what it cannot hold is marked, never dropped silently.
    QTest::newRow("beyond Latin-1")
        << QStringList{QStringLiteral("t\u00e9\u4e2d")} << QByteArray("t\xe9?\r\n");
    QTest::newRow("Windows-1252 punctuation")
        << QStringList{QStringLiteral("\u2018a\u2019 \u2014 \u20AC\u0152")}
        << QByteArray("\x91" "a\x92 \x97 \x80\x8c\r\n");
    // A control character that has a byte of its own only where the code page leaves a gap.
    QTest::newRow("controls without a byte")
        << QStringList{QStringLiteral("\u0080\u0081\u009F")} << QByteArray("?\x81?\r\n");
}

void ServerListTest::writingEndsEveryEntryWithCrLf()
{
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, text);
    QCOMPARE(FormatServerList(entries), text);
}

void ServerListTest::everyByteComesBackUnchanged()
{
    // A file written on any code page survives being read and written back.
    QByteArray file;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            file += char(byte);
    }
    file += "\r\n";
    file += file;
    QCOMPARE(ParseServerList(file).size(), 2);
    QCOMPARE(FormatServerList(ParseServerList(file)), file);
}

void ServerListTest::shippedFileHoldsTheBuiltInList()
{
    const QStringList names = BuiltInServers();
    QCOMPARE(names.size(), 30);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 30);
    for (const QString &name : names) {
        QVERIFY2(!name.isEmpty() && name.size() <= 119 && name.trimmed() == name, qPrintable(name));
    }

    QFile shipped(qEnvironmentVariable("MERIDANE_SOURCE_DIR") + QStringLiteral("/data/mdhosts.txt"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QCOMPARE(shipped.readAll(), FormatServerList(names));
}

void ServerListTest::readsByBareNameFromWorkingDirectory()
{
    ScratchDirectory dir;
    dir.write(QStringLiteral("mdhosts.txt"), "one\ntwo\r\n\r\nthree");
    QCOMPARE(ReadServerListFile(), (QStringList{"one", "two", "", "three"}));
}

void ServerListTest::unreadableFileFails_data()
{
    QTest::addColumn<bool>("directoryInItsPlace");
    QTest::newRow("missing") << false;
    QTest::newRow("a directory of that name") << true;
}

void ServerListTest::unreadableFileFails()
{
    QFETCH(bool, directoryInItsPlace);
    ScratchDirectory dir;
    if (directoryInItsPlace)
        QVERIFY(QDir().mkdir(QStringLiteral("mdhosts.txt")));
    try {
        ReadServerListFile();
        QFAIL("read an unreadable file");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Cannot open file mdhosts.txt"));
    }
}

void ServerListTest::writeReplacesTheWholeFile()
{
    ScratchDirectory dir;
    dir.write(QStringLiteral("mdhosts.txt"), "a much longer old list\nof names\n");
    WriteServerListFile({"x", "", "y"});
    QCOMPARE(dir.read(QStringLiteral("mdhosts.txt")), QByteArray("x\r\n\r\ny\r\n"));
    QCOMPARE(dir.entries(), QStringList{"mdhosts.txt"}); // nothing left beside it

    WriteServerListFile({});
    QCOMPARE(dir.read(QStringLiteral("mdhosts.txt")), QByteArray());
}

void ServerListTest::uncreatableFileFails()
{
    ScratchDirectory dir;
    QVERIFY(QDir().mkdir(QStringLiteral("mdhosts.txt")));
    try {
        WriteServerListFile({"a"});
        QFAIL("wrote over a directory");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Cannot create file mdhosts.txt"));
    }
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("mdhosts.txt"))).isDir());
    QCOMPARE(dir.entries(), QStringList{"mdhosts.txt"});
}

void ServerListTest::failedWriteLeavesOldFile_data()
{
    QTest::addColumn<int>("names");
    QTest::newRow("short list") << 5;
    QTest::newRow("long list") << 2000;
}

void ServerListTest::failedWriteLeavesOldFile()
{
    // A disk that fills up part-way through the write: the process may write no file
    // larger than 64 bytes for a moment.
    QFETCH(int, names);
    ScratchDirectory dir;
    const QByteArray old = "old.example\r\nother.example\r\n";
    dir.write(QStringLiteral("mdhosts.txt"), old);

    QStringList many;
    for (int i = 0; i < names; ++i)
        many << QStringLiteral("server%1.example").arg(i);

    QString message;
    {
        FileSizeLimit full(64);
        try {
            WriteServerListFile(many);
        } catch (const Failure &failure) {
            message = failure.message();
        }
    }

    QCOMPARE(message, QStringLiteral("Cannot create file mdhosts.txt"));
    QCOMPARE(dir.read(QStringLiteral("mdhosts.txt")), old);
    QCOMPARE(dir.entries(), QStringList{"mdhosts.txt"});
}

void ServerListTest::userCopyThenWorkingDirectoryThenInstalled_data()
{
    QTest::addColumn<QString>("present"); // u: user's copy, w: working directory, i: installed
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("all three: the user's") << "uwi" << QStringList{"user"};
    QTest::newRow("user's and installed") << "ui" << QStringList{"user"};
    QTest::newRow("working directory and installed") << "wi" << QStringList{"working"};
    QTest::newRow("installed only") << "i" << QStringList{"installed"};
    QTest::newRow("none") << "" << QStringList{};
}

void ServerListTest::userCopyThenWorkingDirectoryThenInstalled()
{
    QFETCH(QString, present);
    QFETCH(QStringList, entries);

    ListFolders folders;
    if (present.contains(QLatin1Char('u')))
        folders.writeUser("user\r\n");
    if (present.contains(QLatin1Char('w')))
        folders.working.write(QStringLiteral("mdhosts.txt"), "working\r\n");
    if (present.contains(QLatin1Char('i')))
        folders.writeInstalled("installed\r\n");

    if (entries.isEmpty()) {
        try {
            ReadServerListFile();
            QFAIL("read a list that is nowhere");
        } catch (const Failure &failure) {
            QCOMPARE(failure.message(), QStringLiteral("Cannot open file mdhosts.txt"));
        }
        return;
    }
    QCOMPARE(ReadServerListFile(), entries);
}

void ServerListTest::saveGoesWhereTheNextReadFindsIt_data()
{
    // Root writes through any permission bits, so the working directories that refuse here
    // do so for other reasons: removed while in use, or a kernel file system.
    QTest::addColumn<QString>("workingDirectory"); // scratch, vanished or proc
    QTest::addColumn<bool>("userCopyBefore");
    QTest::addColumn<bool>("configFolderBlocked"); // a file where the config folder belongs
    QTest::addColumn<QString>("savedIn");          // working, user or none

    QTest::newRow("writable working directory") << "scratch" << false << false << "working";
    QTest::newRow("user's copy already there") << "scratch" << true << false << "user";
    QTest::newRow("working directory removed") << "vanished" << false << false << "user";
    QTest::newRow("kernel file system") << "proc" << false << false << "user";
    QTest::newRow("nowhere to write") << "vanished" << false << true << "none";
}

void ServerListTest::saveGoesWhereTheNextReadFindsIt()
{
    QFETCH(QString, workingDirectory);
    QFETCH(bool, userCopyBefore);
    QFETCH(bool, configFolderBlocked);
    QFETCH(QString, savedIn);

    ListFolders folders;
    folders.writeInstalled("installed\r\n");
    const QByteArray oldWorking = "old\r\n";
    folders.working.write(QStringLiteral("mdhosts.txt"), oldWorking);
    if (userCopyBefore)
        folders.writeUser("user\r\n");
    if (configFolderBlocked)
        ListFolders::writeFile(folders.configHome.filePath(QStringLiteral("Meridane")), "x");
    if (workingDirectory == QLatin1String("vanished")) {
        QVERIFY(QDir().mkdir(QStringLiteral("gone")));
        QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
        QCOMPARE(rmdir(qPrintable(folders.working.filePath(QStringLiteral("gone")))), 0);
    } else if (workingDirectory == QLatin1String("proc")) {
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
    }

    const QStringList saved{"a.example", "", "b.example"};
    QString message;
    try {
        WriteServerListFile(saved);
    } catch (const Failure &failure) {
        message = failure.message();
    }

    if (savedIn == QLatin1String("none")) {
        QCOMPARE(message, QStringLiteral("Cannot create file mdhosts.txt"));
        return;
    }
    QCOMPARE(message, QString());
    QCOMPARE(ReadServerListFile(), saved);
    const QByteArray text = FormatServerList(saved);
    const bool inWorking = savedIn == QLatin1String("working");
    QCOMPARE(folders.working.read(QStringLiteral("mdhosts.txt")), inWorking ? text : oldWorking);
    QCOMPARE(ListFolders::readFile(folders.userFile()),
             inWorking ? QByteArray("<missing>") : text);
}

void ServerListTest::whatLiesUnderTheName_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("message"); // empty: read, giving `entries`
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("CR line ends") << "cr" << "" << QStringList{"one", "two", "three"};
    QTest::newRow("named pipe")
        << "fifo" << "Cannot open file mdhosts.txt: it is a named pipe, not a regular file"
        << QStringList{};
    QTest::newRow("link to /dev/zero")
        << "zero" << "Cannot open file mdhosts.txt: it is a device, not a regular file"
        << QStringList{};
    QTest::newRow("far too large")
        << "large"
        << "Cannot open file mdhosts.txt: it is larger than 4 MiB, far more than a Meridane "
           "file holds"
        << QStringList{};
}

void ServerListTest::whatLiesUnderTheName()
{
    QFETCH(QString, thing);
    QFETCH(QString, message);
    QFETCH(QStringList, entries);

    ScratchDirectory dir;
    QTemporaryDir configHome; // no list of the user's, nor an installed one, to fall back on
    const ScopedEnvironment config("XDG_CONFIG_HOME", configHome.path().toUtf8());
    const ScopedEnvironment installed("MERIDANE_DATA_DIR", QByteArray());
    const QByteArray name = "mdhosts.txt";
    if (thing == QLatin1String("cr")) {
        dir.write(QStringLiteral("mdhosts.txt"), "one\rtwo\rthree\r");
    } else if (thing == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (thing == QLatin1String("zero")) {
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else {
        dir.write(QStringLiteral("mdhosts.txt"), "old.example\r\n");
        QCOMPARE(::truncate(name.constData(), OwnFileLimit + 1), 0); // sparse: no disk spent
    }

    // Without the checks the named pipe would hold this call for ever, and /dev/zero would
    // fill the memory.
    QString failure;
    QStringList read;
    try {
        read = ReadServerListFile();
    } catch (const Failure &error) {
        failure = error.message();
    }
    QCOMPARE(failure, message);
    QCOMPARE(read, entries);
}

void ServerListTest::writeThroughLink()
{
    // A list kept elsewhere and linked in: the link stays, the list it points to changes.
    ScratchDirectory dir;
    QTemporaryDir configHome;
    const ScopedEnvironment config("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QVERIFY(QDir().mkdir(QStringLiteral("lists")));
    dir.write(QStringLiteral("lists/mdhosts.txt"), "old.example\r\n");
    QCOMPARE(::chmod("lists/mdhosts.txt", 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) // an owner a fresh file would not get
        QCOMPARE(::chown("lists/mdhosts.txt", 1234, 2345), 0);
    QCOMPARE(::symlink("lists/mdhosts.txt", "mdhosts.txt"), 0);

    WriteServerListFile({"new.example"});

    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("mdhosts.txt"))).isSymLink());
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("mdhosts.txt"))).symLinkTarget(),
             dir.filePath(QStringLiteral("lists/mdhosts.txt")));
    QCOMPARE(dir.read(QStringLiteral("lists/mdhosts.txt")), QByteArray("new.example\r\n"));
    struct stat status {};
    QCOMPARE(::stat("lists/mdhosts.txt", &status), 0);
    QCOMPARE(status.st_mode & 07777, 0640u);
    if (root) {
        QCOMPARE(status.st_uid, 1234u);
        QCOMPARE(status.st_gid, 2345u);
    }
    QCOMPARE(QDir(QStringLiteral("lists")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"mdhosts.txt"});
}

void ServerListTest::killedSaveLeavesOldOrNewFile()
{
    // Each save's list has its generation first and a length that changes with it, so a
    // list cut short or mixed from two saves cannot pass for a whole one.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mdhosts.txt"));
    const auto list = [](int generation) {
        QStringList names{QStringLiteral("generation-%1").arg(generation)};
        for (int i = 0; i < 2000 + generation % 5 * 1000; ++i)
            names << QStringLiteral("time%1.example.net").arg(i);
        return names;
    };
    WriteServerListFile(list(0), path);

    KillWriterAtRandom(
        100, 6, [&](int generation) { WriteServerListFile(list(generation), path); },
        [&](const QByteArray &where) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), where);
            const QByteArray found = file.readAll();
            const QStringList names = ParseServerList(found);
            QVERIFY2(!names.isEmpty() && names.first().startsWith(QLatin1String("generation-")),
                     where);
            const int generation = names.first().sliced(11).toInt();
            QVERIFY2(generation >= 1, where);
            QVERIFY2(found == FormatServerList(list(generation)), where);
            // A killed save may leave its unfinished temporary file; the next round starts clean.
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
                if (name != QLatin1String("mdhosts.txt"))
                    QVERIFY(QFile::remove(dir.filePath(name)));
            }
        });
}

QTEST_GUILESS_MAIN(ServerListTest)
#include "tst_serverlist.moc"
