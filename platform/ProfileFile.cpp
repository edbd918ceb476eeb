#include "platform/ProfileFile.h"

#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"
#include "base/CFormat.h"
#include "base/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
[[noreturn]] void unableToWrite(const QString &path)
{
    throw Failure(cformat("Unable to write to %s", qUtf8Printable(path)));
}
} // namespace

QString DefaultSettingsFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/Meridane/Meridane.ini");
}

ProfileLoad LoadProfile(const QString &path)
{
    RegularFileRead file = ReadRegularFile(path);
    switch (file.outcome) {
    case RegularFileRead::Outcome::Read:
        return {ProfileText(file.bytes), std::nullopt};
    case RegularFileRead::Outcome::Missing:
        return {};
    case RegularFileRead::Outcome::Folder:
    case RegularFileRead::Outcome::Refused:
        break;
    }
    return {{}, file.reason};
}

ProfileText ReadProfile(const QString &path)
{
    return LoadProfile(path).text;
}

ProfileText ReadProfileForUpdate(const QString &path)
{
    ProfileLoad file = LoadProfile(path);
    if (file.refused)
        unableToWrite(path);
    return std::move(file.text);
}

void WriteProfile(const QString &path, const ProfileText &text)
{
    if (path.isEmpty())
        unableToWrite(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ReplaceFileContents(path, text.toByteArray()))
        unableToWrite(path);
}
