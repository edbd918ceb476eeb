/*
 * Maps the Settings struct to the file's keys and back. SettingKeys() pairs each section and key
 * name with an accessor that points into a given Settings, and the pointer's type decides how the
 * text is converted. ReadSettings walks that table, asking the lookup for each text and using the
 * field's current default as the fallback, then reads the keys kept outside the table.
 * SettingEntries walks the same table in the same order to build the texts to store, slipping the
 * clock labels in after the zone names and adding the other keys only when their rules call for
 * it.
 */
#include "base/Settings.h"

#include "base/ClockLabelText.h"
#include "base/SettingsEncoding.h"

namespace {
// The member's type picks the variant alternative, so one template serves every field.
template <auto Member> SettingField field(Settings &settings)
{
    return &(settings.*Member);
}
// The index is a template argument, so each instance is a plain function that SettingKey's
// function pointer can hold.
template <int I> SettingField city(Settings &settings)
{
    return &settings.City[I];
}
template <int I> SettingField cityZone(Settings &settings)
{
    return &settings.CityZone[I];
}
template <int I> SettingField cityTimeColor(Settings &settings)
{
    return &settings.CityTimeColor[I];
}
// One label key per clock, indexed like CityLabel; outside SettingKeys() because each is written
// only under conditions.
const char *const cityLabelKeys[Settings::Cities] = {"City1Label", "City2Label", "City3Label",
                                                    "City4Label", "City5Label", "City6Label"};
} // namespace

const std::array<SettingKey, 31> &SettingKeys()
{
    // Built once, on the first call; the array size must equal the entries listed, since a shorter
    // list would leave trailing entries with null pointers that ReadSettings calls.
    static const std::array<SettingKey, 31> keys = {{
        {"Cities", "City1", city<0>},
        {"Cities", "City2", city<1>},
        {"Cities", "City3", city<2>},
        {"Cities", "City4", city<3>},
        {"Cities", "City5", city<4>},
        {"Cities", "City6", city<5>},
        {"Cities", "City1Zone", cityZone<0>},
        {"Cities", "City2Zone", cityZone<1>},
        {"Cities", "City3Zone", cityZone<2>},
        {"Cities", "City4Zone", cityZone<3>},
        {"Cities", "City5Zone", cityZone<4>},
        {"Cities", "City6Zone", cityZone<5>},
        {"default", "Militarytime", field<&Settings::Militarytime>},
        {"default", "Hints", field<&Settings::Hints>},
        {"default", "SetPCClock", field<&Settings::SetPCClock>},
        {"default", "AvgTimeErr", field<&Settings::AvgTimeErr>},
        {"defaul", "NumberOfHits", field<&Settings::NumberOfHits>},
        {"default", "NTPHost", field<&Settings::NTPHost>},
        {"default", "TimeColor", field<&Settings::TimeColor>},
        {"default", "CityTime1Color", cityTimeColor<0>},
        {"default", "CityTime2Color", cityTimeColor<1>},
        {"default", "CityTime3Color", cityTimeColor<2>},
        {"default", "CityTime4Color", cityTimeColor<3>},
        {"default", "CityTime5Color", cityTimeColor<4>},
        {"default", "CityTime6Color", cityTimeColor<5>},
        {"default", "CityFont", field<&Settings::CityFont>},
        {"default", "CityFontSize", field<&Settings::CityFontSize>},
        {"default", "Y2KCountDownColor", field<&Settings::Y2KCountDownColor>},
        {"default", "Y2KMonthCountDownColor", field<&Settings::Y2KMonthCountDownColor>},
        {"default", "AutoSynch", field<&Settings::AutoSynch>},
        {"default", "SynchPeriod", field<&Settings::SynchPeriod>},
    }};
    return keys;
}

Settings ReadSettings(const SettingLookup &lookup)
{
    Settings settings;
    for (const SettingKey &key : SettingKeys()) {
        const std::optional<QString> text = lookup(key.section, key.name);
        // Each field holds its default here, so a key that does not convert keeps it.
        std::visit(
            [&text](auto *value) {
                using T = std::remove_pointer_t<decltype(value)>;
                // Types are told apart by pointer type; QString is the only remaining alternative
                // and goes through ReadSettingText's length cap.
                if constexpr (std::is_same_v<T, bool>)
                    *value = ReadSettingBoolean(text, *value);
                else if constexpr (std::is_same_v<T, qint32>)
                    *value = ReadSettingInteger(text, *value);
                else if constexpr (std::is_same_v<T, float>)
                    *value = ReadSettingFloating(text, *value);
                else
                    *value = ReadSettingText(text, *value);
            },
            key.field(settings));
    }
    // A count of 0 is a real state: the next sample makes it 1 before dividing. Only a
    // negative count is damaged, and starts over from the default.
    if (settings.NumberOfHits < 0)
        settings.NumberOfHits = Settings{}.NumberOfHits;
    // Any stored text marks the key as present; only "SNTP", trimmed and in any case, selects
    // SNTP, so " sntp " gives true and "Time" gives false.
    if (const std::optional<QString> protocol = lookup("default", "NTPProtocol")) {
        settings.NTPProtocolStored = true;
        settings.NTPHostSntp =
            protocol->trimmed().compare(QLatin1String("SNTP"), Qt::CaseInsensitive) == 0;
    }
    // Each is read as any 32-bit integer, with no check that it is an hour of the day.
    settings.WorkStart = ReadSettingInteger(lookup("default", "WorkStart"), settings.WorkStart);
    settings.WorkEnd = ReadSettingInteger(lookup("default", "WorkEnd"), settings.WorkEnd);
    for (int i = 0; i < Settings::Cities; ++i) {
        if (const std::optional<QString> label = lookup("Cities", cityLabelKeys[i])) {
            settings.CityLabelStored[size_t(i)] = true;
            // Stored is set even when cleaning leaves the label empty, so a save writes the key
            // back rather than dropping it.
            settings.CityLabel[size_t(i)] = CleanClockLabel(ReadSettingText(label, {}));
        }
    }
    return settings;
}

// Taken by value because key.field needs a non-const Settings to hand out pointers.
QList<SettingEntry> SettingEntries(Settings settings)
{
    QList<SettingEntry> entries;
    // Room for the table's keys; the labels and extra keys added below may grow the list past it.
    entries.reserve(qsizetype(SettingKeys().size()));
    for (const SettingKey &key : SettingKeys()) {
        const QString text = std::visit(
            [](auto *value) -> QString {
                using T = std::remove_pointer_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>)
                    return WriteSettingBoolean(*value);
                else if constexpr (std::is_same_v<T, qint32>)
                    return WriteSettingInteger(*value);
                else if constexpr (std::is_same_v<T, float>)
                    return WriteSettingFloating(*value);
                else
                    return *value;
            },
            key.field(settings));
        entries.append({key.section, key.name, text});
        // Each label goes with the zone names, at the end of its section in a fresh file.
        if (qstrcmp(key.name, "City6Zone") == 0) {
            for (int i = 0; i < Settings::Cities; ++i) {
                const QString label = CleanClockLabel(settings.CityLabel[size_t(i)]);
                if (!label.isEmpty() || settings.CityLabelStored[size_t(i)])
                    entries.append({"Cities", cityLabelKeys[i], label});
            }
        }
    }
    // A stored key switched back from SNTP is written as "Time" rather than dropped.
    if (settings.NTPHostSntp || settings.NTPProtocolStored)
        entries.append({"default", "NTPProtocol",
                        settings.NTPHostSntp ? QStringLiteral("SNTP") : QStringLiteral("Time")});
    const Settings defaults;
    if (settings.WorkStart != defaults.WorkStart)
        entries.append({"default", "WorkStart", WriteSettingInteger(settings.WorkStart)});
    if (settings.WorkEnd != defaults.WorkEnd)
        entries.append({"default", "WorkEnd", WriteSettingInteger(settings.WorkEnd)});
    return entries;
}

int SynchPeriodSelection(qint32 stored, int count)
{
    // With a count of 3, a stored 5 selects 2, a stored -1 selects -1, and a count of 0 always
    // gives -1.
    if (stored < 0 || count <= 0)
        return -1;
    return qMin(stored, count - 1);
}

int ShownCityFontSize(int pointSize)
{
    // For example, 4 is shown at 6 and 100 at 72.
    return qBound(SmallestCityFontSize, pointSize, LargestCityFontSize);
}
