#include "nettime/ServerListFile.h"

#include "nettime/ServerListText.h"
#include "platform/ReplaceFile.h"
#include "platform/TextFile.h"
#include "base/CFormat.h"
#include "base/Failure.h"


QStringList ReadServerListFile(const QString &fileName)
{
    // A server list is a plain text file of one name a line, read as every side file is.
    return ReadTextFileLines(fileName);
}

void WriteServerListFile(const QStringList &entries, const QString &fileName)
{
    if (!ReplaceFileContents(fileName, FormatServerList(entries)))
        throw Failure(cformat("Cannot create file %s", fileName.toUtf8().constData()));
}
