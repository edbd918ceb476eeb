// The main window's side of the settings file: the stored values into the controls at start,
// and the controls back into the file on close and on File > Save Settings. Each page loads
// and saves its own values; the window keeps the clock's own.
#include "shell/MainForm.h"

#include "base/Settings.h"
#include "nettime/NetworkTimePage.h"
#include "nettime/SynchController.h"
#include "pages/CountdownPage.h"
#include "platform/ProfileFile.h"
#include "shell/PopupHints.h"
#include "timezones/InternationalPage.h"
#include "widgets/Messages.h"
#include "widgets/SettingsColor.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

void TMainForm::LoadSettings()
{
    const ProfileLoad load = LoadProfile(m_services.settingsFile);
    m_settingsRefused = load.refused;
    if (m_settingsRefused) {
        // The clock still starts, on its defaults; what lies under the name stays untouched.
        ShowMessage({QStringLiteral("Could not open Meridane.ini file\n\n%1: %2.\n\n"
                                    "Meridane starts with its default settings and asks "
                                    "before it saves them over that file.")
                         .arg(m_services.settingsFile, *m_settingsRefused),
                     QStringLiteral("File Error"), UserMessage::Kind::Information});
    }
    const ProfileText &file = load.text;
    const Settings stored = ReadSettings([&file](const char *section, const char *key) {
        return file.value(QLatin1String(section), QLatin1String(key));
    });

    Display24Hour->setChecked(stored.Militarytime);
    Hints1->setChecked(stored.Hints);
    SetPopupHintsEnabled(Hints1->isChecked());
    SetFontColor(TimeDisp, ColorFromSetting(stored.TimeColor));
    Internet->LoadSettings(stored);
    Synchronisation->LoadSettings(stored);
    Y2K->LoadSettings(stored);
    International->LoadSettings(stored);
}

void TMainForm::SaveSettings()
{
    // Without a file of its own (a window built for a test) there is nothing to write to.
    if (m_services.settingsFile.isEmpty())
        return;

    Settings current;
    current.Militarytime = Display24Hour->isChecked();
    current.Hints = Hints1->isChecked();
    current.TimeColor = SettingFromColor(FontColor(TimeDisp));
    International->SaveSettings(current);
    Internet->SaveSettings(current);
    Synchronisation->SaveSettings(current);
    Y2K->SaveSettings(current);

    // The whole file is built first and replaces the old one in one step: a failure leaves
    // the previous settings exactly as they were.
    ProfileText file;
    if (m_settingsRefused) {
        // Whatever lies there was never read, so it is replaced whole, and only when the
        // user says so; otherwise it stays as it is.
        const bool replace = AskUser(
            {QStringLiteral("%1 could not be read when Meridane started: %2.\n\n"
                            "Replace it with the current settings?")
                 .arg(m_services.settingsFile, *m_settingsRefused),
             QStringLiteral("Meridane"), UserMessage::Kind::Question,
             QStringLiteral("Replace"), QStringLiteral("Leave It")});
        if (!replace)
            return;
    } else {
        file = ReadProfileForUpdate(m_services.settingsFile);
    }
    for (const SettingEntry &entry : SettingEntries(current))
        file.setValue(QLatin1String(entry.section), QLatin1String(entry.key), entry.value);
    WriteProfile(m_services.settingsFile, file);
    m_settingsRefused.reset(); // the file is the program's own now
}
