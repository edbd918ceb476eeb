/*
 * Tests the settings file. ProfileText parses INI-style bytes into sections and keys matched
 * without regard to case, where only the first copy of a section and the first of a key count.
 * setValue edits a line in place or appends one, keeping comments, stray lines, spelling and line
 * endings. On disk, ReadProfile reads leniently, while ReadProfileForUpdate and WriteProfile save
 * a file that follows links, keeps rights and owner, and leaves no temporary file. Pipes, devices,
 * folders and oversized files are refused, and a save killed midway must leave either the old or a
 * new whole file.
 */
#include "FileSizeLimit.h"
#include "KilledWriter.h"
#include "platform/ProfileFile.h"
#include "base/ProfileText.h"
#include "platform/RegularFile.h"
#include "base/Failure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Stands for a missing value in the lookup rows and for a file that cannot be opened in readAll,
// so both compare as plain strings.
const char *const absent = "<absent>";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(absent);
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY in a helper returns from the helper only; the failure is recorded, but the caller
    // goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What SaveSettings does: read what is there, change one value, replace the file.
void saveOneValue(const QString &path)
{
    // ReadProfileForUpdate throws a Failure for a path it cannot read, where ReadProfile yields
    // empty text, as missingOrUnreadableFileReadsEmpty checks.
    ProfileText text = ReadProfileForUpdate(path);
    text.setValue(QStringLiteral("default"), QStringLiteral("Militarytime"), QStringLiteral("1"));
    WriteProfile(path, text);
}

QStringList entriesOf(const QString &folder)
{
    // QDir::System is included so that pipes, device links and dangling links count as entries
    // too.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
}

struct stat statusOf(const QString &path)
{
    struct stat status {};
    // lstat does not follow links, so a link is described as a link; a path that cannot be
    // examined reads as mode 0, which matches no file type.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        status.st_mode = 0;
    return status;
}
} // namespace

class ProfileTest : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void lineEndingsAndMarks_data();
    void lineEndingsAndMarks();
    void updateKeepsEverythingElse();
    void valueStaysOnOneLine();
    void valueReadsBackAsWritten_data();
    void valueReadsBackAsWritten();
    void changesReadBack();
    void manyNamesFindTheirFirstLine();
    void crOnlyFileOnDisk();
    void refusedFileIsNeitherReadNorUpdated_data();
    void refusedFileIsNeitherReadNorUpdated();
    void linkStaysALink_data();
    void linkStaysALink();
    void killedSaveLeavesOldOrNewFile();
    void missingOrUnreadableFileReadsEmpty();
    void writeCreatesFolderAndFile();
    void failedWriteKeepsWhatWasThere_data();
    void failedWriteKeepsWhatWasThere();
    void defaultLocation();
};

void ProfileTest::lookup_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact") << "Cities" << "City1" << "3";
    // Section and key names are matched without regard to case.
    QTest::newRow("section and key in other cases") << "CITIES" << "city1" << "3";
    // Blanks are trimmed around both key and value: "  City2  =   4  " gives 4.
    QTest::newRow("spaces around key and value") << "cities" << "City2" << "4";
    QTest::newRow("quotes taken off") << "default" << "CityFont" << "Courier New";
    // Only the first equals sign splits key from value.
    QTest::newRow("equals sign inside value") << "default" << "Odd" << "a=b";
    QTest::newRow("empty value is a value") << "default" << "Empty" << "";
    QTest::newRow("first of two keys") << "default" << "Hints" << "0";
    // [cities] later repeats City3=9, but the first copy of a section wins.
    QTest::newRow("first of two sections") << "Cities" << "City3" << "5";
    // Keys under a later copy of a section are not seen at all.
    QTest::newRow("key of the second copy of a section") << "Cities" << "City6" << absent;
    QTest::newRow("key in another section") << "defaul" << "City1" << absent;
    // [defaul] must not match [default] by prefix, and Hints lives only in [default].
    QTest::newRow("section is not a prefix match") << "defaul" << "Hints" << absent;
    QTest::newRow("missing section") << "Nowhere" << "City1" << absent;
    QTest::newRow("missing key") << "Cities" << "City4" << absent;
    // Lines before the first section belong to no section, and even the empty section name does
    // not reach them.
    QTest::newRow("key before any section") << "" << "Loose" << absent;
    QTest::newRow("line without equals sign") << "Cities" << "not a key line" << absent;
    // The Latin-1 byte is not valid UTF-8, and the test expects it read as Latin-1, so both lines
    // give the same text.
    QTest::newRow("Latin-1 value") << "default" << "Legacy" << QString::fromUtf8("Caf\xc3\xa9");
    QTest::newRow("UTF-8 value") << "default" << "Modern" << QString::fromUtf8("Caf\xc3\xa9");
}

void ProfileTest::lookup()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // One fixture serves every row; each row looks up one section and key.
    const ProfileText text(QByteArray("Loose=1\n"
                                      "; the user's own note\n"
                                      "[Cities]\n"
                                      "City1=3\n"
                                      "  City2  =   4  \n"
                                      "City3=5\n"
                                      "not a key line\n"
                                      "[default]\n"
                                      "CityFont=\"Courier New\"\n"
                                      "Odd=a=b\n"
                                      "Empty=\n"
                                      "Hints=0\n"
                                      "HINTS=1\n"
                                      "Legacy=Caf\xe9\n"
                                      "Modern=Caf\xc3\xa9\n"
                                      "[defaul]\n"
                                      "NumberOfHits=4\n"
                                      "[cities]\n"
                                      "City3=9\n"
                                      "City6=2\n"));
    const std::optional<QString> value = text.value(section, key);
    QCOMPARE(value.value_or(QString::fromLatin1(absent)), expected);
}

void ProfileTest::lineEndingsAndMarks_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Only the City1 line is rewritten, and its CRLF ending is kept.
    QTest::newRow("CRLF stays CRLF") << QByteArray("[Cities]\r\nCity1=3\r\n; note\r\n")
                                     << QByteArray("[Cities]\r\nCity1=7\r\n; note\r\n");
    // The UTF-8 mark does not hide [Cities] and is written back.
    QTest::newRow("UTF-8 mark before the first section")
        << QByteArray("\xEF\xBB\xBF[Cities]\nCity1=3\n")
        << QByteArray("\xEF\xBB\xBF[Cities]\nCity1=7\n");
    // A last line without a newline gets one when rewritten, in the file's ending, LF here.
    QTest::newRow("no newline at the end")
        << QByteArray("[Cities]\nCity1=3") << QByteArray("[Cities]\nCity1=7\n");
    QTest::newRow("CR stays CR") << QByteArray("[Cities]\rCity1=3\r; note\r")
                                 << QByteArray("[Cities]\rCity1=7\r; note\r");
    // Mixed endings all become the first line's ending, CRLF here, and the missing final newline
    // is supplied in the same ending.
    QTest::newRow("every line ends as the first")
        << QByteArray("[Cities]\r\nCity1=3\n; note\r[Other]\nCity1=9")
        << QByteArray("[Cities]\r\nCity1=7\r\n; note\r\n[Other]\r\nCity1=9\r\n");
    // LF then CR is read as two line ends with an empty line between, and both are written as the
    // first line's LF.
    QTest::newRow("LF CR is two line ends")
        << QByteArray("[Cities]\n\rCity1=3\n") << QByteArray("[Cities]\n\nCity1=7\n");
}

void ProfileTest::lineEndingsAndMarks()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    ProfileText text(before);
    QCOMPARE(text.value(QStringLiteral("Cities"), QStringLiteral("City1")), QStringLiteral("3"));
    text.setValue(QStringLiteral("Cities"), QStringLiteral("City1"), QStringLiteral("7"));
    QCOMPARE(text.toByteArray(), after);
}

void ProfileTest::updateKeepsEverythingElse()
{
    ProfileText text(QByteArray("; Meridane settings, kept by hand\n"
                                "\n"
                                "[CITIES]\n"
                                "city1=3\n"
                                "; why City2 is Tokyo\n"
                                "City2=4\n"
                                "garbage without an equals sign\n"
                                "\n"
                                "; the next section\n"
                                "[Other]\n"
                                "Colour=red\n"
                                "[default]\n"
                                "UserKey=keep me\n"));
    // The file spells them CITIES and city1; the match ignores case and the line keeps its
    // spelling.
    text.setValue(QStringLiteral("Cities"), QStringLiteral("City1"), QStringLiteral("0"));
    // A new key goes right after the last key line of its section, City2, ahead of the garbage
    // line, blank line and comment before [Other].
    text.setValue(QStringLiteral("Cities"), QStringLiteral("City3"), QStringLiteral("2"));
    text.setValue(QStringLiteral("default"), QStringLiteral("Hints"), QStringLiteral("1"));
    // No [defaul] exists and [default] does not count as one, so a new section is appended at the
    // end.
    text.setValue(QStringLiteral("defaul"), QStringLiteral("NumberOfHits"), QStringLiteral("1"));
    text.setValue(QStringLiteral("Empty"), QStringLiteral("A"), QStringLiteral("1"));
    // The section created by the line before is found again, so B joins it rather than a second
    // [Empty].
    text.setValue(QStringLiteral("Empty"), QStringLiteral("B"), QStringLiteral("2"));

    QCOMPARE(text.toByteArray(), QByteArray("; Meridane settings, kept by hand\n"
                                            "\n"
                                            "[CITIES]\n"
                                            "city1=0\n" // the user's spelling stays
                                            "; why City2 is Tokyo\n"
                                            "City2=4\n"
                                            "City3=2\n"
                                            "garbage without an equals sign\n"
                                            "\n"
                                            "; the next section\n"
                                            "[Other]\n"
                                            "Colour=red\n"
                                            "[default]\n"
                                            "UserKey=keep me\n"
                                            "Hints=1\n"
                                            "[defaul]\n"
                                            "NumberOfHits=1\n"
                                            "[Empty]\n"
                                            "A=1\n"
                                            "B=2\n"));
}

void ProfileTest::valueStaysOnOneLine()
{
    ProfileText text(QByteArray("[Cities]\nCity1=3\n[default]\n"));
    // Each CR and LF in the value becomes a blank, so "\r\n" gives two blanks and the [Cities]
    // inside cannot start a section.
    text.setValue(QStringLiteral("default"), QStringLiteral("CityFont"),
                  QStringLiteral("Arial\n[Cities]\r\nCity1=9"));
    QCOMPARE(text.value(QStringLiteral("Cities"), QStringLiteral("City1")), QStringLiteral("3"));
    QCOMPARE(text.value(QStringLiteral("default"), QStringLiteral("CityFont")),
             QStringLiteral("Arial [Cities]  City1=9"));
    // Three lines came in and one key line was added: four LF in all.
    QCOMPARE(text.toByteArray().count('\n'), 4);
}

void ProfileTest::valueReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "Times New Roman" << QByteArray("CityFont=Times New Roman");
    QTest::newRow("inner blanks") << "a  b" << QByteArray("CityFont=a  b");
    // A leading blank would be trimmed on reading, so the value is written in double quotes.
    QTest::newRow("leading blank") << " Arial" << QByteArray("CityFont=\" Arial\"");
    // Vertical tabs are trimmed on reading too, so this value is quoted as well.
    QTest::newRow("vertical tabs") << "\v\vArial" << QByteArray("CityFont=\"\v\vArial\"");
    // Single quotes around the value would also be taken off on reading, so it is wrapped in
    // double quotes.
    QTest::newRow("own quotes") << "'Arial'" << QByteArray("CityFont=\"'Arial'\"");
    // A lone double quote is written bare and survives reading.
    QTest::newRow("one quote") << "\"" << QByteArray("CityFont=\"");
    // An empty value reads back as an empty value, not a missing one.
    QTest::newRow("empty") << "" << QByteArray("CityFont=");
}

void ProfileTest::valueReadsBackAsWritten()
{
    // What a save writes, the next start reads: a reader trims and unquotes, so a value that
    // would lose something to that is written quoted.
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    ProfileText text;
    text.setValue(QStringLiteral("default"), QStringLiteral("CityFont"), value);
    // A fresh ProfileText writes the new [default] section with LF endings.
    QCOMPARE(text.toByteArray(), QByteArray("[default]\n") + line + '\n');
    const ProfileText again(text.toByteArray());
    QCOMPARE(again.value(QStringLiteral("default"), QStringLiteral("CityFont")), value);
}

void ProfileTest::changesReadBack()
{
    // A change is seen by the next lookup and the next change, wherever the line went.
    ProfileText text(QByteArray("[Cities]\nCity1=3\n[default]\nHints=0\n"));
    const QString cities = QStringLiteral("CITIES");
    text.setValue(cities, QStringLiteral("city1"), QStringLiteral("4"));         // in place
    text.setValue(cities, QStringLiteral("City2"), QStringLiteral("\"5\""));   // added
    // A key in a missing section appends that section at the end.
    text.setValue(QStringLiteral("New"), QStringLiteral("A"), QStringLiteral(" 6 ")); // new section
    QCOMPARE(text.value(QStringLiteral("cities"), QStringLiteral("CITY1")), QStringLiteral("4"));
    // Quotes and blanks of the value's own come back as they went in.
    QCOMPARE(text.value(QStringLiteral("cities"), QStringLiteral("CITY2")), QStringLiteral("\"5\""));
    QCOMPARE(text.value(QStringLiteral("new"), QStringLiteral("a")), QStringLiteral(" 6 "));
    // City2 was added to Cities only, not to the section that follows it.
    QVERIFY(!text.value(QStringLiteral("default"), QStringLiteral("City2")));

    // A second change of an added key or section replaces it rather than adding another.
    text.setValue(QStringLiteral("cities"), QStringLiteral("CITY2"), QStringLiteral("7"));
    // An added section is matched without regard to case too; its header keeps the first spelling
    // given.
    text.setValue(QStringLiteral("NEW"), QStringLiteral("a"), QStringLiteral("8"));
    text.setValue(QStringLiteral("new"), QStringLiteral("B"), QStringLiteral("9"));
    QCOMPARE(text.value(QStringLiteral("Cities"), QStringLiteral("City2")), QStringLiteral("7"));
    // City2=7 is written bare, since the new value needs no quotes.
    QCOMPARE(text.toByteArray(), QByteArray("[Cities]\nCity1=4\nCity2=7\n[default]\nHints=0\n"
                                            "[New]\nA=8\nB=9\n"));
}

void ProfileTest::manyNamesFindTheirFirstLine()
{
    // Enough sections and keys that the tables which find them grow many times over; every
    // name still finds its own first line, in any case, and no other.
    QByteArray file;
    // 300 sections of 40 keys each; the value s*100+k tells which line answered: Section12, Key3
    // holds 1203.
    for (int s = 0; s < 300; ++s) {
        file += "[Section" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 40; ++k)
            file += "Key" + QByteArray::number(k) + "=" + QByteArray::number(s * 100 + k) + "\n";
    }
    // Every seventh section is repeated in upper case with KEY1 and a key found only there;
    // neither may be seen.
    for (int s = 0; s < 300; s += 7) // later copies of sections and keys never count
        file += "[SECTION" + QByteArray::number(s) + "]\nKEY1=late\nOnlyLate=late\n";
    // Section3 is repeated in its own spelling; its Key1 must still give 301.
    file += "[Section3]\nKey1=late\n";
    ProfileText text(file);
    for (int s = 0; s < 300; ++s) {
        // Odd sections are looked up in lower case, even ones in upper case, and every third key
        // in upper case, so no lookup matches by the file's spelling.
        const QString section =
            (s % 2 ? QStringLiteral("section%1") : QStringLiteral("SECTION%1")).arg(s);
        for (int k = 0; k < 40; ++k) {
            const QString key = (k % 3 ? QStringLiteral("key%1") : QStringLiteral("KEY%1")).arg(k);
            QCOMPARE(text.value(section, key), QString::number(s * 100 + k));
        }
        // Key40 exists nowhere; OnlyLate exists only in later copies.
        QVERIFY(!text.value(section, QStringLiteral("Key40")));
        QVERIFY(!text.value(section, QStringLiteral("OnlyLate")));
    }
    QVERIFY(!text.value(QStringLiteral("Section300"), QStringLiteral("Key1")));

    // Key39 of Section299 is the last line of the first copies, just before the late [SECTION0].
    text.setValue(QStringLiteral("section299"), QStringLiteral("key39"), QStringLiteral("x"));
    // New goes after Key39, the last key of the first copy of Section0, ahead of [Section1].
    text.setValue(QStringLiteral("section0"), QStringLiteral("New"), QStringLiteral("y"));
    QCOMPARE(text.value(QStringLiteral("Section299"), QStringLiteral("Key39")),
             QStringLiteral("x"));
    QCOMPARE(text.value(QStringLiteral("Section0"), QStringLiteral("new")), QStringLiteral("y"));
    const QByteArray written = text.toByteArray();
    QVERIFY(written.startsWith("[Section0]\nKey0=0\n"));
    QVERIFY(written.contains("\nKey39=39\nNew=y\n[Section1]\n"));
    QVERIFY(written.contains("\n[Section299]\n"));
    QVERIFY(written.contains("\nKey39=x\n[SECTION0]\nKEY1=late\n"));
    QCOMPARE(written.size(), file.size() - 4 + 6); // "29939" became "x"; "New=y" came
}

void ProfileTest::crOnlyFileOnDisk()
{
    // As some old editors save it: CR alone ends each line.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Meridane.ini"));
    writeAll(path, "; mine\r[Cities]\rCity1=3\rCity2=4\r[default]\rMilitarytime=0\r");
    const ProfileText text = ReadProfile(path);
    QCOMPARE(text.value(QStringLiteral("Cities"), QStringLiteral("City2")), QStringLiteral("4"));
    QCOMPARE(text.value(QStringLiteral("default"), QStringLiteral("Militarytime")),
             QStringLiteral("0"));
    // The save writes CR endings back and changes only the one value.
    saveOneValue(path);
    QCOMPARE(readAll(path),
             QByteArray("; mine\r[Cities]\rCity1=3\rCity2=4\r[default]\rMilitarytime=1\r"));
}

void ProfileTest::refusedFileIsNeitherReadNorUpdated_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("reason");

    QTest::newRow("named pipe") << "fifo" << "it is a named pipe, not a regular file";
    // The link is followed, so it is refused as the device it names.
    QTest::newRow("link to /dev/zero") << "zero" << "it is a device, not a regular file";
    QTest::newRow("far too large")
        << "large" << "it is larger than 4 MiB, far more than a Meridane file holds";
    QTest::newRow("folder") << "folder" << "it is a folder, not a regular file";
}

void ProfileTest::refusedFileIsNeitherReadNorUpdated()
{
    QFETCH(QString, thing);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Meridane.ini"));
    const QByteArray name = QFile::encodeName(path);
    if (thing == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (thing == QLatin1String("zero")) {
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else if (thing == QLatin1String("large")) {
        // Sparse: the file claims its size but takes no disk.
        writeAll(path, "[default]\nMilitarytime=1\n");
        // One byte past OwnFileLimit is the smallest size that must be refused.
        QCOMPARE(::truncate(name.constData(), OwnFileLimit + 1), 0);
    } else {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Meridane.ini")));
    }
    // Mode, inode and size are kept so the checks below can show the thing was neither replaced
    // nor changed.
    const struct stat before = statusOf(path);

    // LoadProfile gives the refusal in the words of the reason column, with empty text.
    const ProfileLoad load = LoadProfile(path);
    QCOMPARE(load.refused, reason);
    QVERIFY(!load.text.value(QStringLiteral("default"), QStringLiteral("Militarytime")));
    QVERIFY(!ReadProfile(path).value(QStringLiteral("default"), QStringLiteral("Militarytime")));
    try {
        saveOneValue(path);
        QFAIL("updated a file it could not read");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Unable to write to ") + path);
    }
    const struct stat after = statusOf(path);
    // The same mode and inode mean the pipe, link or folder is still the same object, not a new
    // regular file put in its place.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    // Nothing else is in the folder: no temporary file was left behind.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("Meridane.ini")});
}

void ProfileTest::linkStaysALink_data()
{
    // Meridane.ini is a link; "other" is a folder beside it. The target as the link holds it.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("written"); // the file that gets the text, from the folder

    QTest::newRow("relative, same folder") << "real.ini" << "real.ini";
    QTest::newRow("relative, other folder") << "other/real.ini" << "other/real.ini";
    QTest::newRow("absolute") << "<dir>/other/real.ini" << "other/real.ini";
    // second is itself a link to other/real.ini, so the save follows two links.
    QTest::newRow("link to a link") << "second" << "other/real.ini";
    // other/new.ini does not exist; the save creates it through the link.
    QTest::newRow("dangling: the target is made") << "other/new.ini" << "other/new.ini";
}

void ProfileTest::linkStaysALink()
{
    QFETCH(QString, target);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
    target.replace(QLatin1String("<dir>"), dir.path());
    const QString path = dir.filePath(QStringLiteral("Meridane.ini"));
    const QString file = dir.filePath(written);
    const QByteArray fileName = QFile::encodeName(file);
    // Only the dangling row writes to new.ini, which must not exist before the save.
    const bool existing = !written.endsWith(QLatin1String("new.ini"));

    const QByteArray old = "; linked by hand\n[default]\nMilitarytime=0\n";
    if (existing) {
        writeAll(file, old);
        // Rights and an owner no one would give a fresh file.
        QCOMPARE(::chmod(fileName.constData(), 0604), 0);
        // Only root can give a file to another owner; otherwise the owner check below compares the
        // test's user with itself.
        if (::geteuid() == 0)
            QCOMPARE(::chown(fileName.constData(), 1234, 2345), 0);
    }
    // second is made in every row so the link-to-a-link row has it to point at; the other rows
    // leave it unused.
    QCOMPARE(::symlink("other/real.ini", QFile::encodeName(dir.filePath("second")).constData()), 0);
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
             0);
    const struct stat before = statusOf(file);

    saveOneValue(path);

    // A file that was created holds only the new section.
    QCOMPARE(readAll(file), existing ? QByteArray("; linked by hand\n[default]\nMilitarytime=1\n")
                                     : QByteArray("[default]\nMilitarytime=1\n"));
    const struct stat after = statusOf(file);
    QVERIFY(S_ISREG(after.st_mode));
    if (existing) {
        // The target keeps its 0604 rights and its owner after the save.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
    }
    // The link itself is untouched, and no temporary file is left in either folder: the
    // two links, the folder and the file are all there is.
    QVERIFY(S_ISLNK(statusOf(path).st_mode));
    // readlink writes no terminator, so the buffer starts zeroed with one byte kept spare, and the
    // length it returns must equal the target's.
    char link[PATH_MAX] = {};
    QCOMPARE(::readlink(QFile::encodeName(path).constData(), link, sizeof link - 1),
             ssize_t(QFile::encodeName(target).size()));
    QCOMPARE(QByteArray(link), QFile::encodeName(target));
    // Four in every row: the two links, the folder other, and the one target file, in whichever
    // folder it lies.
    QCOMPARE(entriesOf(dir.path()).size() + entriesOf(dir.filePath(QStringLiteral("other"))).size(),
             4);
}

void ProfileTest::killedSaveLeavesOldOrNewFile()
{
    // Every save writes its generation and a value whose length changes with it, so a file
    // cut short or mixed from two saves cannot pass for a whole one.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Meridane.ini"));
    // The 3000 note lines make each write long.
    QByteArray initial = "; kept by hand\n[default]\nGeneration=0\nPadding=\n[Notes]\n";
    for (int i = 0; i < 3000; ++i)
        initial += "Note" + QByteArray::number(i) + "=a line the user wrote, kept as it is\n";
    writeAll(path, initial);
    const auto save = [](ProfileText text, int generation) {
        text.setValue(QStringLiteral("default"), QStringLiteral("Generation"),
                      QString::number(generation));
        text.setValue(QStringLiteral("default"), QStringLiteral("Padding"),
                      QString(generation % 5 * 20000, QLatin1Char('x')));
        return text;
    };

    KillWriterAtRandom(
        100, 6,
        [&](int generation) { WriteProfile(path, save(ReadProfileForUpdate(path), generation)); },
        [&](const QByteArray &where) {
            const QByteArray found = readAll(path);
            const ProfileText text(found);
            const int generation =
                text.value(QStringLiteral("default"), QStringLiteral("Generation"))
                    .value_or(QString())
                    .toInt();
            // Zero or no Generation value fails: the file must come from a finished save.
            QVERIFY2(generation >= 1, where);
            // The whole file is compared byte for byte with what that generation's save writes.
            QVERIFY2(found == save(ProfileText(initial), generation).toByteArray(), where);
            // A killed save may leave its unfinished temporary file; the next round starts clean.
            for (const QString &name : entriesOf(dir.path())) {
                if (name != QLatin1String("Meridane.ini"))
                    QVERIFY(QFile::remove(dir.filePath(name)));
            }
        });
}

void ProfileTest::missingOrUnreadableFileReadsEmpty()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Meridane.ini"));
    QVERIFY(!ReadProfile(missing).value(QStringLiteral("Cities"), QStringLiteral("City1")));
    // Reading for update gives empty bytes, so the first save writes only its own section.
    QCOMPARE(ReadProfileForUpdate(missing).toByteArray(), QByteArray());

    // A folder where the file should be cannot be read; loading shrugs, saving refuses.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Meridane.ini")));
    QVERIFY(!ReadProfile(missing).value(QStringLiteral("Cities"), QStringLiteral("City1")));
    // Saving refuses: ReadProfileForUpdate throws for the folder.
    QVERIFY_THROWS_EXCEPTION(Failure, ReadProfileForUpdate(missing));
}

void ProfileTest::writeCreatesFolderAndFile()
{
    QTemporaryDir dir;
    // Neither folder on the way exists yet; the save must make both.
    const QString path = dir.filePath(QStringLiteral("config/Meridane/Meridane.ini"));
    saveOneValue(path);
    QCOMPARE(readAll(path), QByteArray("[default]\nMilitarytime=1\n"));
    // Nothing but the file itself is left beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("Meridane.ini")});
}

void ProfileTest::failedWriteKeepsWhatWasThere_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("disk full while writing") << "full";
    // The file's folder is a regular file holding the old text, so nothing can be made inside it.
    QTest::newRow("folder is a regular file") << "parent";
    // The path is a folder; the file inside it must stay as it was.
    QTest::newRow("file is a folder") << "folder";
}

void ProfileTest::failedWriteKeepsWhatWasThere()
{
    QFETCH(QString, obstacle);
    QTemporaryDir dir;
    const QByteArray old = "; mine\n[default]\nMilitarytime=0\nUserKey=precious\n";
    QString path = dir.filePath(QStringLiteral("Meridane.ini"));
    QString kept = path;
    if (obstacle == QLatin1String("full")) {
        writeAll(path, old);
    } else if (obstacle == QLatin1String("parent")) {
        kept = dir.filePath(QStringLiteral("Meridane"));
        writeAll(kept, old);
        path = kept + QStringLiteral("/Meridane.ini");
    } else {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Meridane.ini")));
        writeAll(path + QStringLiteral("/inside"), old);
        kept = path + QStringLiteral("/inside");
    }
    // Listed before the save, so the check below can show nothing was added beside the old file.
    const QStringList entries = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    QString message;
    try {
        // The 16-byte limit is less than the new text, so the write fails partway, as on a full
        // disk; the other rows pass RLIM_INFINITY, no limit.
        FileSizeLimit limit(obstacle == QLatin1String("full") ? 16 : RLIM_INFINITY);
        saveOneValue(path);
    } catch (const Failure &failure) {
        message = failure.message();
    }
    // Every obstacle gives the same message, naming the path asked for.
    QCOMPARE(message, QStringLiteral("Unable to write to ") + path);
    QCOMPARE(readAll(kept), old);
    // No half-written file is left lying beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), entries);
}

void ProfileTest::defaultLocation()
{
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString path = DefaultSettingsFile();
    // qgetenv gives a null array for an unset variable, so the old state, set or unset, is
    // restored before the comparison can fail.
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
    // With XDG_CONFIG_HOME set, the file lies beneath it, in a folder and file of the program's
    // name.
    QCOMPARE(path, dir.path() + QStringLiteral("/Meridane/Meridane.ini"));
}

QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_profile.moc"
