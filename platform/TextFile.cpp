#include "platform/TextFile.h"

#include "platform/DataFiles.h"
#include "platform/RegularFile.h"
#include "base/CFormat.h"
#include "base/Failure.h"
#include "base/TextLines.h"

QStringList ReadTextFileLines(const QString &fileName)
{
    return ReadTextFileLines(FindDataFile(fileName), fileName);
}

QStringList ReadTextFileLines(const QString &path, const QString &fileName)
{
    const RegularFileRead file = ReadRegularFile(path);
    switch (file.outcome) {
    case RegularFileRead::Outcome::Read:
        return TextFileLines(file.bytes);
    case RegularFileRead::Outcome::Missing:
    case RegularFileRead::Outcome::Folder:
        throw Failure(cformat("Cannot open file %s", fileName.toUtf8().constData()));
    case RegularFileRead::Outcome::Refused:
        break;
    }
    throw Failure(cformat("Cannot open file %s: %s", fileName.toUtf8().constData(),
                          file.reason.toUtf8().constData()));
}
