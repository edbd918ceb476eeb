/*
 * Checks that ReadRegularFile reads only a regular file, directly or through a symlink, up to a
 * byte limit, and that it reports anything else under the name as Missing, Folder or Refused with
 * a reason. It also checks that ReadTextFileLines turns those outcomes into Failure messages.
 * makeThing builds each row's object in a fresh ScratchDirectory from a short spec string. The
 * data slots pair each spec with the expected outcome, reason and bytes, and the test slots
 * compare them after a single read.
 */
#include "ScopedEnvironment.h"
#include "ScratchDirectory.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "base/Failure.h"

#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Registers Outcome with Qt's type system, which QTest::addColumn<Outcome> and QFETCH need to hold
// it in a row.
Q_DECLARE_METATYPE(RegularFileRead::Outcome)

namespace {
using Outcome = RegularFileRead::Outcome;

// Puts what a row names under `name` in the scratch directory.
void makeThing(const ScratchDirectory &dir, const QString &name, const QString &thing)
{
    // Encoded once, before the branches, because the POSIX calls below need a local 8-bit path
    // rather than a QString.
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    // Nothing is created, so the name stays absent.
    if (thing == QLatin1String("missing")) {
        return;
    } else if (thing.startsWith(QLatin1String("bytes:"))) {
        // sliced(6) drops the "bytes:" prefix, so "bytes:" alone makes an empty file; toLatin1
        // keeps each character as one byte, so "\r\n" reaches the file as two bytes.
        dir.write(name, thing.sliced(6).toLatin1());
    } else if (thing.startsWith(QLatin1String("sparse:"))) {
        // A hole: no disk is spent, but the file has the size it claims.
        dir.write(name, "[default]\nMilitarytime=1\n");
        // sliced(7) drops "sparse:"; truncate extends the 25 written bytes to the claimed length,
        // so "sparse:200000000" gives a file that reports 200,000,000 bytes without writing them.
        QCOMPARE(::truncate(path.constData(), thing.sliced(7).toLongLong()), 0);
    } else if (thing == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(dir.filePath(name)));
    } else if (thing == QLatin1String("fifo")) {
        // Nothing ever opens the pipe for writing, so a plain open for reading would block.
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else if (thing.startsWith(QLatin1String("link:"))) {
        // The target is used as given: "link:target" resolves to the test's own "target" file,
        // "link:nowhere" dangles, and "link:/dev/zero" points at a device.
        QCOMPARE(::symlink(thing.sliced(5).toUtf8().constData(), path.constData()), 0);
    } else if (thing == QLatin1String("socket")) {
        // SOCK_CLOEXEC keeps the descriptor out of any child process.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zeroed address supplies the terminating zero, so the path must be strictly shorter
        // than sun_path; a longer scratch path fails here instead of being cut short.
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // bind is what creates the socket file at the path.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd); // the socket file stays
    } else {
        // An unrecognised spec fails the row, so a mistyped data row cannot pass silently.
        QFAIL(qPrintable(QStringLiteral("unknown thing ") + thing));
    }
}
} // namespace

// Reading Meridane's own files: only a regular file of a sane size is read, and whatever
// else lies under the name is refused at once, with the reason.
class RegularFileTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs each slot once for every row that its _data slot adds.
    void whatLiesUnderTheName_data();
    void whatLiesUnderTheName();
    void sideTextFailures_data();
    void sideTextFailures();
};

void RegularFileTest::whatLiesUnderTheName_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("bytes");

    // Most rows use the real limit; the two limit rows pass 16 so the boundary can be tested with
    // short files.
    const qint64 bound = OwnFileLimit;
    const QString notRegular = QStringLiteral(", not a regular file");
    // The bytes come back exactly as stored, with no line-end conversion.
    QTest::newRow("regular file")
        << "bytes:a\r\nb" << bound << Outcome::Read << "" << QByteArray("a\r\nb");
    // An empty file is Read with no bytes, not Missing.
    QTest::newRow("empty file") << "bytes:" << bound << Outcome::Read << "" << QByteArray();
    // The link is followed, and the bytes are those written to "target" in the test slot.
    QTest::newRow("link to a regular file") << "link:target" << bound << Outcome::Read << ""
                                            << QByteArray("target's");
    QTest::newRow("exactly the limit") << "bytes:0123456789abcdef" << qint64(16) << Outcome::Read
                                       << "" << QByteArray("0123456789abcdef");
    // The 17-byte file is refused, and the reason names the limit that was passed in, 16.
    QTest::newRow("one byte past the limit")
        << "bytes:0123456789abcdefg" << qint64(16) << Outcome::Refused
        << "it is larger than 16 bytes, far more than a Meridane file holds" << QByteArray();
    // The file holds only 25 real bytes, yet it is refused, because the size it claims is what
    // counts.
    QTest::newRow("sparse file past the bound")
        << QStringLiteral("sparse:%1").arg(bound + 1) << bound << Outcome::Refused
        << "it is larger than 4 MiB, far more than a Meridane file holds" << QByteArray();
    QTest::newRow("sparse file of 200 MB")
        << QStringLiteral("sparse:%1").arg(200'000'000) << bound << Outcome::Refused
        << "it is larger than 4 MiB, far more than a Meridane file holds" << QByteArray();
    QTest::newRow("missing") << "missing" << bound << Outcome::Missing << "" << QByteArray();
    // A dangling link is reported like an absent name: Missing with no reason.
    QTest::newRow("dangling link") << "link:nowhere" << bound << Outcome::Missing << ""
                                   << QByteArray();
    // A folder has its own outcome but still carries a reason.
    QTest::newRow("folder") << "folder" << bound << Outcome::Folder << "it is a folder" + notRegular
                            << QByteArray();
    QTest::newRow("named pipe without a writer")
        << "fifo" << bound << Outcome::Refused << "it is a named pipe" + notRegular << QByteArray();
    QTest::newRow("link to /dev/zero") << "link:/dev/zero" << bound << Outcome::Refused
                                       << "it is a device" + notRegular << QByteArray();
    QTest::newRow("socket")
        << "socket" << bound << Outcome::Refused << "it is a socket" + notRegular << QByteArray();
}

void RegularFileTest::whatLiesUnderTheName()
{
    QFETCH(QString, thing);
    QFETCH(qint64, limit);
    QFETCH(Outcome, outcome);
    QFETCH(QString, reason);
    QFETCH(QByteArray, bytes);

    // Every row gets a fresh directory; "target" is written each time so the link rows have
    // something to point at.
    ScratchDirectory dir;
    dir.write(QStringLiteral("target"), "target's");
    makeThing(dir, QStringLiteral("file"), thing);
    // Taken after setup, so the final check covers only what the read itself might change.
    const QStringList before = dir.entries();

    // A named pipe or a device would hold this call for ever, or fill the memory, if the
    // read did not look first.
    const RegularFileRead read = ReadRegularFile(dir.filePath(QStringLiteral("file")), limit);
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.bytes, bytes);
    QCOMPARE(dir.entries(), before); // reading leaves everything where it was
}

void RegularFileTest::sideTextFailures_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("message"); // empty: read, giving `lines`
    QTest::addColumn<QStringList>("lines");

    // A bare CR ends a line, "\r\r" gives an empty line, and the trailing CR ends "four" without
    // adding an empty last line.
    QTest::newRow("CR line ends") << "bytes:one\rtwo\r\rfour\r" << ""
                                  << QStringList{"one", "two", "", "four"};
    // Missing and folder rows give only the name; the other refusals append ": " and the reason
    // that ReadRegularFile gives.
    QTest::newRow("missing: the name alone") << "missing" << "Cannot open file moon.txt"
                                             << QStringList{};
    QTest::newRow("folder: the name alone") << "folder" << "Cannot open file moon.txt"
                                            << QStringList{};
    QTest::newRow("named pipe: with the reason")
        << "fifo" << "Cannot open file moon.txt: it is a named pipe, not a regular file"
        << QStringList{};
    QTest::newRow("link to /dev/zero: with the reason")
        << "link:/dev/zero" << "Cannot open file moon.txt: it is a device, not a regular file"
        << QStringList{};
    QTest::newRow("too large: with the reason")
        << QStringLiteral("sparse:%1").arg(OwnFileLimit + 1)
        << "Cannot open file moon.txt: it is larger than 4 MiB, far more than a Meridane file "
           "holds"
        << QStringList{};
}

void RegularFileTest::sideTextFailures()
{
    QFETCH(QString, thing);
    QFETCH(QString, message);
    QFETCH(QStringList, lines);

    ScratchDirectory dir;
    // No installed copy to fall back on: the working directory's is the one read.
    const ScopedEnvironment noInstalledFiles("MERIDANE_DATA_DIR", QByteArray());
    makeThing(dir, QStringLiteral("moon.txt"), thing);
    QString failure;
    QStringList read;
    // On success failure stays empty, and on a throw read stays empty, so each row checks both
    // values.
    try {
        read = ReadTextFileLines(QStringLiteral("moon.txt"));
    } catch (const Failure &error) {
        failure = error.message();
    }
    QCOMPARE(failure, message);
    QCOMPARE(read, lines);
}

QTEST_GUILESS_MAIN(RegularFileTest)
#include "tst_regularfile.moc"
