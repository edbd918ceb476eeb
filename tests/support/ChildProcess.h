#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

// A process a test starts for the length of one case (the program, a display, a bus, a
// tray): asked to end, then killed, whatever happens, and never outliving the test.
class ChildProcess
{
public:
    // `startTimeout`: how long its start, and its first line, may take.
    explicit ChildProcess(int startTimeout) : m_startTimeout(startTimeout) {}
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               const QString &workingDirectory = QString(), bool showErrors = false)
    {
        stop();
        m_process = std::make_unique<QProcess>();
        // Should the test itself be killed, nothing it started outlives it.
        m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process->setProcessEnvironment(environment);
        if (!workingDirectory.isEmpty())
            m_process->setWorkingDirectory(workingDirectory);
        // Its standard output is read here; its complaints go to the test's log or nowhere.
        m_process->setProcessChannelMode(showErrors ? QProcess::ForwardedErrorChannel
                                                    : QProcess::SeparateChannels);
        if (!showErrors)
            m_process->setStandardErrorFile(QProcess::nullDevice());
        m_process->start(program, arguments);
        return m_process->waitForStarted(m_startTimeout);
    }

    // The first line the process prints, or nothing within the time allowed.
    QString firstLine()
    {
        QDeadlineTimer deadline(m_startTimeout);
        while (!m_process->canReadLine() && !deadline.hasExpired() && running())
            m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        if (!m_process->canReadLine())
            return {};
        return QString::fromLocal8Bit(m_process->readLine()).trimmed();
    }

    void stop()
    {
        if (!m_process)
            return;
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(2000)) {
                m_process->kill();
                m_process->waitForFinished(2000);
            }
        }
        m_process.reset();
    }

    QProcess &process() { return *m_process; }
    qint64 pid() const { return m_process ? m_process->processId() : 0; }
    bool running() const { return m_process && m_process->state() == QProcess::Running; }

private:
    int m_startTimeout;
    std::unique_ptr<QProcess> m_process;
};

// Waits, with the test's events turning, until `done` holds or `timeout` ms have passed.
template <typename Condition> bool WaitFor(Condition done, int timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Starts the built program as the user would, less the right to set the clock when the test
// runs as root: capsh and the shell replace themselves with it, so the process is the program.
inline bool StartWithoutClockRight(ChildProcess &program, const QString &binary,
                                   const QProcessEnvironment &environment,
                                   const QString &workingDirectory)
{
    if (::geteuid() != 0)
        return program.start(binary, {}, environment, workingDirectory);
    const QString capsh = QStringLiteral("/usr/sbin/capsh");
    if (!QFile::exists(capsh)) {
        qWarning("capsh is needed to start the program without CAP_SYS_TIME (libcap2-bin)");
        return false;
    }
    return program.start(capsh,
                         {QStringLiteral("--drop=cap_sys_time"), QStringLiteral("--"),
                          QStringLiteral("-c"), QStringLiteral("exec \"$0\""), binary},
                         environment, workingDirectory);
}

// The full path of a program on PATH, or nothing.
inline QString FindTool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}
