#include "platform/ClockChangeWatch.h"

#include "platform/ZoneFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimeZone>
#include <QTimer>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <ctime>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {
// A burst of changes is over once the files have been quiet this long.
constexpr int kSettleMs = 250;
} // namespace

ClockChangeWatch::ClockChangeWatch(QObject *parent, const QString &zoneFile, const QString &rulesFile)
    : QObject(parent), m_zoneFilePath(zoneFile), m_givenRulesFile(rulesFile)
{
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, [this] {
        watchRulesFile(); // the zone may be another one now
        emit zoneChanged();
    });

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
    watchRulesFile();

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

void ClockChangeWatch::watchRulesFile()
{
    // A zone file that links into the database is watched through the link: a watch follows
    // it to the zone's file. A copy is not, and the zone's file is watched by its own path.
    QString rules = m_givenRulesFile;
    if (rules.isEmpty() && !QFileInfo(m_zoneFilePath).isSymLink()) {
        const QByteArray id = QTimeZone::systemTimeZoneId();
        if (!id.isEmpty() && !id.contains(".."))
            rules = ZoneFileReader::SystemFolder() + QLatin1Char('/') + QFile::decodeName(id);
    }
    if (rules != m_rulesFilePath && !m_rulesFilePath.isEmpty())
        m_zoneFile->removePath(m_rulesFilePath);
    m_rulesFilePath = rules;
    // Also where it is the same file, but one that was missing for a moment.
    if (!rules.isEmpty() && !m_zoneFile->files().contains(rules) && QFileInfo::exists(rules))
        m_zoneFile->addPath(rules);
}

void ClockChangeWatch::onZoneFileChanged(const QString &path)
{
    // The time service and the package manager replace a file rather than write into it,
    // which ends the watch on the old one: watch the new one.
    if (!m_zoneFile->files().contains(path) && QFileInfo::exists(path))
        m_zoneFile->addPath(path);
    m_zoneIdentity = zoneFileIdentity();
    m_settle->start();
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
    m_settle->start();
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
