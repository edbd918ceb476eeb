#include "ChildProcess.h"
#include "ScratchDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

// The built program, asked to end by the system as a logout or systemd asks it: it keeps
// what the user changed, as File > Exit does, and ends cleanly.

namespace
{
QString programBinary()
{
    return qEnvironmentVariable("MERIDANE_BINARY");
}

// A scratch home for one run: the working directory with the side files, and folders for
// the settings and the runtime files, offscreen and with no bus that answers.
struct ProgramHome {
    ProgramHome()
    {
        work.copyProgramData();
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("config/Meridane")));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("runtime")));
        QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString settingsFile() const
    {
        return root.filePath(QStringLiteral("config/Meridane/Meridane.ini"));
    }
    void writeSettings(const QByteArray &text) const
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }
    QByteArray settings() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + root.filePath(QStringLiteral("none")));
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                                 "XDG_SESSION_TYPE", "SESSION_MANAGER", "QT_QPA_PLATFORMTHEME"})
            env.remove(QString::fromLatin1(name));
        return env;
    }

    ScratchDirectory work;
    QTemporaryDir root;
};

// Whether the process is the program and catches `signalNumber`: from then on the settings
// are in its window, and the signal ends it through its close steps.
bool catches(qint64 pid, int signalNumber)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    if (QFileInfo(proc + QStringLiteral("exe")).symLinkTarget() !=
        QFileInfo(programBinary()).canonicalFilePath())
        return false;
    QFile status(proc + QStringLiteral("status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const quint64 caught = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caught >> (signalNumber - 1) & 1) != 0;
        }
    return false;
}
} // namespace

class SessionEndTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void signalSavesTheSettingsAndEnds_data();
    void signalSavesTheSettingsAndEnds();
};

void SessionEndTest::initTestCase()
{
    QVERIFY2(QFile::exists(programBinary()), "MERIDANE_BINARY must name the built program");
}

void SessionEndTest::signalSavesTheSettingsAndEnds_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM (logout, systemd)") << SIGTERM;
    QTest::newRow("SIGHUP (the session's terminal gone)") << SIGHUP;
}

void SessionEndTest::signalSavesTheSettingsAndEnds()
{
    QFETCH(int, signalNumber);
    constexpr int startTimeout = 30000;
    ProgramHome home;
    if (QTest::currentTestFailed())
        return;
    // The program starts in 24 Hour Mode, its user's choice.
    home.writeSettings("[default]\nMilitarytime=1\n");
    ChildProcess program(startTimeout);
    QVERIFY2(StartWithoutClockRight(program, programBinary(), home.environment(),
                                    home.work.filePath(QStringLiteral("."))),
             "the program did not start");
    QVERIFY2(WaitFor([&] { return !program.running() || catches(program.pid(), signalNumber); },
                     startTimeout),
             "the program never came to catch the signal");
    QVERIFY2(program.running(), "the program ended at start");

    // Only a save writes 24 Hour Mode back: the file is made to say otherwise meanwhile.
    home.writeSettings("[default]\nMilitarytime=0\n");
    QCOMPARE(::kill(pid_t(program.pid()), signalNumber), 0);
    QVERIFY2(WaitFor([&] { return !program.running(); }, startTimeout),
             "the signal left the program running");
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
    const QByteArray saved = home.settings();
    QVERIFY2(saved.contains("\nMilitarytime=1\n"), saved.constData());
    QVERIFY2(saved.contains("[Cities]\n"), saved.constData()); // the whole set, as on exit
}

QTEST_GUILESS_MAIN(SessionEndTest)
#include "tst_sessionend.moc"
