#include "platform/RegularFile.h"

#include "platform/Descriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
RegularFileRead refused(const QString &reason)
{
    return {RegularFileRead::Outcome::Refused, {}, reason};
}

// What is under a name, when it is not a regular file, and why that cannot be read as one.
RegularFileRead notRegular(mode_t mode)
{
    const auto what = [](const char *kind) {
        return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
    };
    if (S_ISREG(mode))
        return {RegularFileRead::Outcome::Read, {}, {}};
    if (S_ISDIR(mode))
        return {RegularFileRead::Outcome::Folder, {}, what("a folder")};
    if (S_ISFIFO(mode))
        return refused(what("a named pipe"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return refused(what("a device"));
    if (S_ISSOCK(mode))
        return refused(what("a socket"));
    return refused(what("a special file"));
}

RegularFileRead failedWith(int error)
{
    if (error == ENOENT)
        return {};
    return refused(qt_error_string(error));
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = 1024 * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return QStringLiteral("%1 MiB").arg(bytes / mebibyte);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("it is larger than %1, far more than a Meridane file holds")
        .arg(sizeText(limit));
}
} // namespace

RegularFileRead ReadRegularFile(const QString &path, qint64 limit)
{
    if (path.isEmpty())
        return {};
    const QByteArray name = QFile::encodeName(path);

    // Looked at before opening, so that a device is never opened at all (opening some has
    // effects of its own), and again after, since the name may have changed in between.
    struct stat before {};
    if (::stat(name.constData(), &before) != 0)
        return failedWith(errno);
    if (RegularFileRead kind = notRegular(before.st_mode); !kind.read())
        return kind;

    // Non-blocking: should a named pipe take the file's place after the check above, the
    // open returns at once instead of waiting for a writer that may never come.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return failedWith(errno);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return failedWith(errno);
    if (RegularFileRead kind = notRegular(opened.st_mode); !kind.read())
        return kind;
    if (opened.st_size > limit)
        return refused(tooLarge(limit));

    // The size is only a hint: the file may grow or shrink while it is read, and some
    // files report none. Reading stops one byte past the limit either way.
    const qint64 cap = limit + 1;
    QByteArray bytes(qsizetype(qMin<qint64>(opened.st_size + 1, cap)), Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= cap)
                return refused(tooLarge(limit));
            bytes.resize(qsizetype(qMin<qint64>(cap, qint64(have) * 2 + 4096)));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refused(qt_error_string(errno));
        }
        if (got == 0)
            break;
        have += got;
    }
    bytes.truncate(have);
    return {RegularFileRead::Outcome::Read, bytes, {}};
}
