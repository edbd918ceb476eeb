#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>
#include <variant>

// Everything the settings file holds, with its defaults. Colours are 0x00BBGGRR (red in the
// low byte); positions are list entries, -1 for none.
struct Settings {
    static constexpr qint32 Blue = 0xFF0000;
    static constexpr int Cities = 6;

    std::array<qint32, Cities> City{0, 1, 2, 3, 4, 5}; // zone list positions
    // "City1Zone"...: the name of each clock's zone (its tz id), which a zone list can still
    // find after a catalogue update has moved every position; empty when none is stored.
    std::array<QString, Cities> CityZone{};
    bool Militarytime = false;                          // 24-hour display
    bool Hints = true;                                  // pop-up hints on
    bool SetPCClock = false;
    float AvgTimeErr = 0.0f;                            // drift figure, seconds
    qint32 NumberOfHits = 1;                            // its divisor; never negative once read
    qint32 NTPHost = 0;                                 // server list position
    qint32 TimeColor = Blue;
    std::array<qint32, Cities> CityTimeColor{Blue, Blue, Blue, Blue, Blue, Blue};
    QString CityFont = QStringLiteral("Arial");         // font of the six zone lists
    qint32 CityFontSize = 10;                           // points
    qint32 Y2KCountDownColor = Blue;
    qint32 Y2KMonthCountDownColor = Blue;
    bool AutoSynch = false;
    qint32 SynchPeriod = 0;                             // 0 at startup, 1 hourly, 2 daily
    // "NTPProtocol": how the server at NTPHost is asked, "SNTP" or "Time". Not among
    // SettingKeys(): it is written only for an SNTP server, or over a key the file already
    // holds, so a file from before SNTP is written back exactly as it was.
    bool NTPHostSntp = false;
    bool NTPProtocolStored = false; // the file held the key when it was read
    // "WorkStart" and "WorkEnd": the working hours the zone clocks mark, as hours of the day.
    // Not among SettingKeys(): each is written only when it differs from its default, so a
    // file that never set them is written back without them.
    qint32 WorkStart = 9;
    qint32 WorkEnd = 17;
    // "City1Label"...: each clock's own label (CleanClockLabel), empty for none. Not among
    // SettingKeys(): written only for a clock that has one, or (empty) over a key the file
    // already holds, so a file without labels gains no such keys.
    std::array<QString, Cities> CityLabel{};
    std::array<bool, Cities> CityLabelStored{};

    bool operator==(const Settings &) const = default;
};

// One key of the file: where it lives and which value it stores.
using SettingField = std::variant<bool *, qint32 *, float *, QString *>;
struct SettingKey {
    const char *section;
    const char *name;
    SettingField (*field)(Settings &settings);
};

// All keys, in the order a save writes them, which is the order of a fresh file. The drift
// count lives in section "defaul", spelled so on purpose: files in use have it there.
const std::array<SettingKey, 31> &SettingKeys();

// Finds a key's stored text, or nothing when the file, section or key is missing.
using SettingLookup = std::function<std::optional<QString>(const char *section, const char *key)>;

// Every key read with its default. A stored drift count of 0 is kept (the next sample makes
// it 1 before dividing); a negative one is damaged and reads as the default 1.
Settings ReadSettings(const SettingLookup &lookup);

// The texts to store, in the order of SettingKeys().
struct SettingEntry {
    const char *section;
    const char *key;
    QString value;
};
QList<SettingEntry> SettingEntries(Settings settings);

// The period to select for a stored one: out of range above selects the last, below none.
int SynchPeriodSelection(qint32 stored, int count);

// The point sizes the six zone lists are shown in: below the smallest no name can be read,
// above the largest not even one fits the list's box, and the lists look blank. A size
// outside is shown at the nearer end; a size of 0 or less is no size at all.
inline constexpr int SmallestCityFontSize = 6;
inline constexpr int LargestCityFontSize = 72;
int ShownCityFontSize(int pointSize);
