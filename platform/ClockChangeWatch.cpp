#include "platform/ClockChangeWatch.h"

#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {
// The system's zone, as the C library and the time service keep it.
const QString zoneFile = QStringLiteral("/etc/localtime");
} // namespace

ClockChangeWatch::ClockChangeWatch(QObject *parent) : QObject(parent)
{
    m_zoneFile = new QFileSystemWatcher(this);
    m_zoneFile->addPath(zoneFile);
    connect(m_zoneFile, &QFileSystemWatcher::fileChanged, this,
            &ClockChangeWatch::onZoneFileChanged);

    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    arm();
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClockChangeWatch::onReadable);
}

ClockChangeWatch::~ClockChangeWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void ClockChangeWatch::arm()
{
    // An absolute expiry far away that never comes; only its cancellation matters.
    itimerspec far{};
    far.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

void ClockChangeWatch::onZoneFileChanged(const QString &path)
{
    // The time service replaces the file rather than writing into it, which ends the
    // watch on the old one: watch the new one.
    if (!m_zoneFile->files().contains(path))
        m_zoneFile->addPath(path);
    emit zoneChanged();
}

void ClockChangeWatch::onReadable()
{
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_fd, &expirations, sizeof expirations);
    if (got < 0 && errno == ECANCELED) {
        arm();
        emit clockChanged();
    }
}
