#pragma once

#include <QString>
#include <QtGlobal>

class TimeSource;
class ZoneSource;
class ZoneNameSource;
class ClockSetter;
class SleepWatch;

// The platform layers the main window works through. The program hands it the real ones;
// tests hand it fakes and temporary paths.
struct Services {
    TimeSource *clock = nullptr;
    ZoneSource *zones = nullptr;         // the time-zone database
    const ZoneNameSource *zoneNames = nullptr; // cities, countries, ... the zone search knows
    ClockSetter *clockSetter = nullptr;  // sets the PC clock after a synchronisation
    SleepWatch *sleepWatch = nullptr;    // tells when the machine wakes; none, nothing is told
    QString settingsFile;                // full path of "Meridane.ini"
    quint16 timePort = 37;               // the Time Protocol's port; only tests change it
    quint16 ntpPort = 123;               // SNTP's port; only tests change it
};
