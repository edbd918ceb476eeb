#include "platform/TextFile.h"

#include "base/CFormat.h"
#include "base/Failure.h"
#include "base/TextLines.h"

#include <QFile>

QStringList ReadTextFileLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(cformat("Cannot open file %s", fileName.toUtf8().constData()));
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Failure(cformat("Cannot open file %s", fileName.toUtf8().constData()));
    return TextFileLines(text);
}
