#include "platform/DataFiles.h"

#include "platform/ProfileFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#ifndef MERIDANE_DATA_FOLDER
#error "MERIDANE_DATA_FOLDER must name the installed data folder"
#endif

QString InstalledDataFolder()
{
    // Lets tests (and a copy run from its build tree) choose the folder; set but empty
    // means there is none.
    if (qEnvironmentVariableIsSet("MERIDANE_DATA_DIR"))
        return qEnvironmentVariable("MERIDANE_DATA_DIR");
    return QStringLiteral(MERIDANE_DATA_FOLDER);
}

QString FindDataFile(const QString &name)
{
    if (QFileInfo::exists(name))
        return name;
    const QString folder = InstalledDataFolder();
    if (folder.isEmpty())
        return name;
    const QString installed = QDir(folder).filePath(name);
    return QFileInfo::exists(installed) ? installed : name;
}

QString UserDataFolder()
{
    return QFileInfo(DefaultSettingsFile()).absolutePath();
}

bool CanCreateFilesIn(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".meridane-probe-XXXXXX")));
    return probe.open(); // removed when the probe goes
}
