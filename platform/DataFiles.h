#pragma once

#include <QString>

// The files that lie beside the program (side texts, moon pictures, the server list, the help
// document) are known by their bare names. A copy in the working directory comes first, so
// a folder of files the program is started in wins; otherwise the copy installed with the
// program is used, so a program started from the desktop's menu finds its files too.

// The folder the installed files live in: $MERIDANE_DATA_DIR when it is set, otherwise the
// folder chosen when the program was built (<prefix>/share/meridane).
QString InstalledDataFolder();

// The path to open for a file known by its bare name: the name itself when the working
// directory holds it, else the installed copy when there is one. When neither exists the
// name comes back unchanged, so opening it fails the way it always has.
QString FindDataFile(const QString &name);

// The user's own folder for the files Meridane writes (the settings' folder:
// $XDG_CONFIG_HOME/Meridane, normally ~/.config/Meridane).
QString UserDataFolder();

// Whether a new file can really be made in the folder: the folder is probed with a file
// that is removed at once, so a read-only disk or a vanished folder counts as unwritable
// for root too, for whom the permission bits stop nothing.
bool CanCreateFilesIn(const QString &folder);
