#include "nettime/ServerListText.h"

#include "base/TextLines.h"

QStringList ParseServerList(QByteArrayView text)
{
    return TextFileLines(text);
}

QByteArray FormatServerList(const QStringList &entries)
{
    QByteArray text;
    for (const QString &entry : entries) {
        text += ToWindows1252(entry);
        text += "\r\n";
    }
    return text;
}
