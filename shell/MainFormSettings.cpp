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
#include "widgets/SettingsColor.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

void TMainForm::LoadSettings()
{
    const ProfileText file = ReadProfile(m_services.settingsFile);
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
    ProfileText file = ReadProfileForUpdate(m_services.settingsFile);
    for (const SettingEntry &entry : SettingEntries(current))
        file.setValue(QLatin1String(entry.section), QLatin1String(entry.key), entry.value);
    WriteProfile(m_services.settingsFile, file);
}
