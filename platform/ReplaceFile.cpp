#include "platform/ReplaceFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// As many links as the kernel itself follows before it gives up.
constexpr int maxLinks = 40;

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {};
    return path.left(slash + 1);
}

// Where the new content goes: the name itself, or the end of the chain of links it starts.
struct Destination {
    QByteArray path;
    std::optional<struct stat> existing; // the regular file found there, if any
};

std::optional<Destination> destinationOf(const QByteArray &name)
{
    QByteArray path = name;
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0) {
            // Nothing there (a new file, or a link to a file not written yet): create it.
            // Other errors surface when the temporary file is made beside it.
            return Destination{path, std::nullopt};
        }
        if (S_ISREG(status.st_mode)) {
            // A file the user made read-only is left alone, as before: the rename would
            // otherwise replace it regardless (root may write to any file anyway).
            if (::access(path.constData(), W_OK) != 0)
                return std::nullopt;
            return Destination{path, status};
        }
        if (S_ISDIR(status.st_mode))
            return std::nullopt;
        if (!S_ISLNK(status.st_mode)) {
            // A device, pipe or socket: never written into nor renamed over when a link
            // leads there. The name the program uses becomes a file of its own.
            return Destination{name, std::nullopt};
        }
        QByteArray target(qsizetype(status.st_size > 0 ? status.st_size : 256) + 1,
                          Qt::Uninitialized);
        ssize_t length = 0;
        for (;;) {
            length = ::readlink(path.constData(), target.data(), size_t(target.size()));
            if (length < 0)
                return std::nullopt;
            if (length < target.size())
                break;
            target.resize(target.size() * 2); // the link changed since lstat
        }
        target.truncate(length);
        path = target.startsWith('/') ? target : folderOf(path) + target;
    }
    return std::nullopt; // a loop of links
}

class TemporaryFile
{
public:
    // Created with no rights for anyone else until the old file's are copied onto it.
    explicit TemporaryFile(const QByteArray &beside, bool restricted)
    {
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_path = beside + '.' +
                     QByteArray::number(QRandomGenerator::system()->generate64(), 36);
            m_fd = ::open(m_path.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                          restricted ? 0600 : 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed && m_fd != -1)
            ::unlink(m_path.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    void copyOwnerAndRights(const struct stat &old) const
    {
        // Only root may give a file away; everyone else keeps the file as their own. The
        // owner goes first: changing it clears set-user-ID bits the rights then restore.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)!::fchown(m_fd, old.st_uid, old.st_gid);
        (void)!::fchmod(m_fd, old.st_mode & 07777);
    }

    bool writeAll(const QByteArray &bytes) const
    {
        // Checked write by write: a full disk shows as a short write, then as an error.
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t written =
                ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += written;
        }
        return ::fsync(m_fd) == 0;
    }

    bool closeAndRename(const QByteArray &destination)
    {
        const int fd = m_fd;
        m_fd = -2; // closed, but still ours to remove
        if (::close(fd) != 0)
            return false;
        if (::rename(m_path.constData(), destination.constData()) != 0)
            return false;
        m_renamed = true;
        return true;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_renamed = false;
};

void syncFolder(const QByteArray &file)
{
    // The rename itself reaches the disk with the folder; without this a power cut could
    // bring back the old name. Nothing to do about a failure: the new file is in place.
    const QByteArray folder = folderOf(file);
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool ReplaceFileContents(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    const std::optional<Destination> destination = destinationOf(QFile::encodeName(path));
    if (!destination)
        return false;

    TemporaryFile file(destination->path, destination->existing.has_value());
    if (!file.isOpen())
        return false;
    if (destination->existing)
        file.copyOwnerAndRights(*destination->existing);
    if (!file.writeAll(bytes) || !file.closeAndRename(destination->path))
        return false;
    syncFolder(destination->path);
    return true;
}
