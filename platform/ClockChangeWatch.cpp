#include "platform/ClockChangeWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <ctime>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

ClockChangeWatch::ClockChangeWatch(QObject *parent, const QString &zoneFile)
    : QObject(parent), m_zoneFilePath(zoneFile)
{
    // The zone file is most often a link into the tz database. A watch on it watches the file
    // it points to, which sees the database updated; the time service, though, changes the
    // zone by renaming a new link over the old one, which only the folder sees.
    m_zoneFile = new QFileSystemWatcher(this);
    m_zoneFile->addPath(zoneFile);
    m_zoneFile->addPath(QFileInfo(zoneFile).absolutePath());
    m_zoneIdentity = zoneFileIdentity();
    connect(m_zoneFile, &QFileSystemWatcher::fileChanged, this,
            &ClockChangeWatch::onZoneFileChanged);
    connect(m_zoneFile, &QFileSystemWatcher::directoryChanged, this,
            &ClockChangeWatch::onZoneFolderChanged);

    m_timer.reset(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC));
    if (!m_timer.valid())
        return;
    arm();
    m_notifier = new QSocketNotifier(m_timer.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClockChangeWatch::onReadable);
}

void ClockChangeWatch::arm()
{
    // An absolute expiry far away that never comes; only its cancellation matters.
    itimerspec far{};
    far.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    timerfd_settime(m_timer.get(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

void ClockChangeWatch::onZoneFileChanged(const QString &path)
{
    // The time service replaces the file rather than writing into it, which ends the
    // watch on the old one: watch the new one.
    if (!m_zoneFile->files().contains(path))
        m_zoneFile->addPath(path);
    m_zoneIdentity = zoneFileIdentity();
    emit zoneChanged();
}

void ClockChangeWatch::onZoneFolderChanged()
{
    // Anything else coming or going in the folder is not a change of zone.
    const QByteArray identity = zoneFileIdentity();
    if (identity == m_zoneIdentity)
        return;
    m_zoneIdentity = identity;
    // Watch the file the new link leads to (or a zone file that was missing until now).
    m_zoneFile->removePath(m_zoneFilePath);
    m_zoneFile->addPath(m_zoneFilePath);
    emit zoneChanged();
}

QByteArray ClockChangeWatch::zoneFileIdentity() const
{
    // The link itself and the file it leads to: either being another one is another zone.
    QByteArray identity;
    struct stat link {};
    if (::lstat(QFile::encodeName(m_zoneFilePath).constData(), &link) == 0)
        identity += QByteArray::number(qulonglong(link.st_dev)) + ':' +
                    QByteArray::number(qulonglong(link.st_ino)) + ':' +
                    QByteArray::number(qlonglong(link.st_mtim.tv_sec)) + '.' +
                    QByteArray::number(qlonglong(link.st_mtim.tv_nsec));
    struct stat target {};
    if (::stat(QFile::encodeName(m_zoneFilePath).constData(), &target) == 0)
        identity += '>' + QByteArray::number(qulonglong(target.st_dev)) + ':' +
                    QByteArray::number(qulonglong(target.st_ino));
    return identity;
}

void ClockChangeWatch::onReadable()
{
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_timer.get(), &expirations, sizeof expirations);
    if (got < 0 && errno == ECANCELED) {
        arm();
        emit clockChanged();
    }
}
