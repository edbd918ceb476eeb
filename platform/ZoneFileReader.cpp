#include "platform/ZoneFileReader.h"

#include <QDir>
#include <QFile>

ZoneFileReader::ZoneFileReader(const QString &folder)
{
    const QString relative = QDir(SystemFolder()).relativeFilePath(QDir(folder).absolutePath());
    if (relative != QLatin1String("."))
        m_relativeFolder = relative + QLatin1Char('/');
}

QTimeZone ZoneFileReader::zone(const QByteArray &id) const
{
    if (id.isEmpty())
        return {};
    if (m_generation == 0 && m_relativeFolder.isEmpty())
        return QTimeZone(id);
    // QTimeZone looks a zone up as a path below its folder, and keeps it by that path as
    // given: each generation spells the path afresh.
    QByteArray spelled = QFile::encodeName(m_relativeFolder);
    for (int i = 0; i < m_generation; ++i)
        spelled += "./";
    spelled += id;
    return QTimeZone(spelled);
}

QTimeZone ZoneFileReader::systemZone() const
{
    QByteArray id = QTimeZone::systemTimeZoneId();
    // TZ=":/usr/share/zoneinfo/Europe/Berlin" names the zone by its file.
    const qsizetype folder = id.lastIndexOf("zoneinfo/");
    if (folder >= 0)
        id = id.sliced(folder + 9);
    const QTimeZone read = zone(id);
    return read.isValid() ? read : QTimeZone::systemTimeZone();
}

ZoneFileReader &SystemZoneFiles()
{
    static ZoneFileReader reader;
    return reader;
}
