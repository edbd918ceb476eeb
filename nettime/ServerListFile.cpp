#include "nettime/ServerListFile.h"

#include "nettime/ServerListText.h"
#include "platform/DataFiles.h"
#include "platform/ReplaceFile.h"
#include "platform/TextFile.h"
#include "base/CFormat.h"
#include "base/Failure.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Only a list known by its bare name has a copy of the user's; a path names one file.
QString userCopy(const QString &fileName)
{
    if (fileName.contains(QLatin1Char('/')))
        return {};
    return QDir(UserDataFolder()).filePath(fileName);
}

QString savePath(const QString &fileName)
{
    const QString own = userCopy(fileName);
    if (own.isEmpty())
        return fileName;
    if (QFileInfo::exists(own) || !CanCreateFilesIn(QFileInfo(fileName).path()))
        return own;
    return fileName;
}
} // namespace

QStringList ReadServerListFile(const QString &fileName)
{
    // A server list is a plain text file of one name a line, read as every side file is;
    // the user's copy is named as the list always is, whichever folder it came from.
    const QString own = userCopy(fileName);
    if (!own.isEmpty() && QFileInfo::exists(own))
        return ReadTextFileLines(own, fileName);
    return ReadTextFileLines(fileName);
}

void WriteServerListFile(const QStringList &entries, const QString &fileName)
{
    const QString path = savePath(fileName);
    if (path != fileName)
        QDir().mkpath(QFileInfo(path).absolutePath());
    if (!ReplaceFileContents(path, FormatServerList(entries)))
        throw Failure(cformat("Cannot create file %s", fileName.toUtf8().constData()));
}
