// The settings file as the start-up loads it: the INI text of any bytes, then every value
// decoded with its default. A save writes the values back into the same text.
#include "FuzzCheck.h"
#include "base/Settings.h"
#include "base/SettingsEncoding.h"
#include "base/ProfileText.h"

#include <cmath>

namespace {
Settings load(const ProfileText &file)
{
    return ReadSettings([&file](const char *section, const char *key) {
        return file.value(QLatin1String(section), QLatin1String(key));
    });
}

// Settings compared by the texts a save writes, so a stored "nan" equals itself.
QStringList written(const Settings &settings)
{
    QStringList texts;
    for (const SettingEntry &entry : SettingEntries(settings))
        texts << entry.value;
    return texts;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileText file(bytes);
    const Settings stored = load(file);
    FUZZ_CHECK(stored.CityFont.size() <= SettingTextLimit);
    FUZZ_CHECK(stored.NumberOfHits >= 0);

    // CR, LF and CR LF each end a line: the same lines with any of them read the same.
    QByteArray lf = bytes;
    lf.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList byLines = written(load(ProfileText(lf)));
    FUZZ_CHECK(written(load(ProfileText(QByteArray(lf).replace('\n', "\r\n")))) == byLines);
    FUZZ_CHECK(written(load(ProfileText(QByteArray(lf).replace('\n', '\r')))) == byLines);
    FUZZ_CHECK(written(stored) == byLines);

    // A file passed through unchanged reads the same.
    FUZZ_CHECK(written(load(ProfileText(file.toByteArray()))) == written(stored));

    // The save: every value set in the file read, then the file read again, as the next
    // start does. It must give back what was saved.
    for (const SettingEntry &entry : SettingEntries(stored))
        file.setValue(QLatin1String(entry.section), QLatin1String(entry.key), entry.value);
    FUZZ_CHECK(written(load(ProfileText(file.toByteArray()))) == written(stored));

    // Each kind of value reads back as it was written.
    FuzzInput input(data, size);
    const qint32 integer = input.take<qint32>();
    const float floating = input.take<float>();
    FUZZ_CHECK(ReadSettingInteger(WriteSettingInteger(integer), integer ^ 1) == integer);
    if (std::isfinite(floating)) {
        const float back = ReadSettingFloating(WriteSettingFloating(floating), floating + 1.0f);
        FUZZ_CHECK(back == floating);
    }
    return 0;
}
