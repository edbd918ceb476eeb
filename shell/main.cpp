#include "platform/LogindSleepWatch.h"
#include "platform/SystemClockSetter.h"
#include "platform/ProfileFile.h"
#include "platform/SingleInstance.h"
#include "platform/SystemTimeSource.h"
#include "platform/TerminationSignals.h"
#include "platform/ZoneDatabase.h"
#include "platform/ZoneNameData.h"
#include "shell/MainForm.h"
#include "widgets/MessageBoxes.h"
#include "shell/Services.h"
#include "shell/SmallDisplay.h"
#include "shell/TrayIcon.h"
#include "widgets/ProgramIcon.h"

#include <QApplication>

#include <malloc.h>

int main(int argc, char *argv[])
{
    // The few threads besides the window's (the zone catalogue's reader, the time server's
    // client, Qt's own) allocate little; by default each would get a malloc arena of its
    // own, and keep what it freed there for the rest of the run.
    mallopt(M_ARENA_MAX, 1);
    // Through shared memory, Qt waits for the X server to finish reading each frame before
    // it draws the next one: a round trip, and two more wake-ups, every second. What a tick
    // changes is small (the digits and the caption, under 200 KB), so it costs less to send
    // it over the connection. Whoever sets the variable keeps their choice.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // The platform is left to Qt: Qt 6.4 (Debian 12's) tries Wayland first, then X11, in a
    // Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland, GNOME's too), and
    // X11 alone where only DISPLAY is set. QT_QPA_PLATFORM, when set, is obeyed as always.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Meridane"));
    // The installed menu entry's id: the desktop matches the windows to it for their name and icon.
    QApplication::setDesktopFileName(QStringLiteral("org.example.meridane.Meridane"));
    QApplication::setWindowIcon(ProgramWindowIcon()); // every window of the program carries it

    SingleInstance instance(QStringLiteral("Meridane"));
    if (instance.claim() == SingleInstance::Role::Other)
        return 0;

    InstallMessageBoxes();
    SystemTimeSource clock;
    Services services;
    services.clock = &clock;
    const std::unique_ptr<ZoneSource> zones = OpenSystemZoneSource(clock);
    services.zones = zones.get();
    const SystemZoneNameSource zoneNames(clock); // read at the first search, not here
    services.zoneNames = &zoneNames;
    services.settingsFile = DefaultSettingsFile();
    // Sets the clock itself only when the process holds the right; otherwise it asks the
    // system's time service, so the program never needs to run as root.
    const std::unique_ptr<ClockSetter> clockSetter = MakeSystemClockSetter();
    services.clockSetter = clockSetter.get();
    LogindSleepWatch sleepWatch(QDBusConnection::systemBus());
    services.sleepWatch = &sleepWatch;
    TMainForm MainForm(services);
    TForm3 Form3;
    MainForm.setSmallDisplay(&Form3);
    TTrayIcon trayIcon;
    MainForm.setTrayIcon(&trayIcon);
    QObject::connect(&instance, &SingleInstance::restoreRequested, &MainForm,
                     &TMainForm::Restore1Click);

    MainForm.show();
    // Caught from here on, once the stored settings are in the window: a logout, or systemd
    // stopping the session, ends the program through its close steps and keeps its settings.
    // The tray's Close still ends it without them.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &MainForm,
                     &TMainForm::EndSession);
    QApplication::exec();
    return 0;
}
