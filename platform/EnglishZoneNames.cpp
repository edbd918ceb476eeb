#include "platform/EnglishZoneNames.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace
{
struct ZoneNameEntry {
    std::uint32_t id;       // offsets into ZoneNameText
    std::uint32_t standard;
    std::uint32_t daylight;
    std::int64_t fromMs;    // the span, in ms since 1970, over which ICU gives these names
    std::int64_t toMs;
};

#include "EnglishZoneNameTable.inc"

const char *Text(std::uint32_t offset)
{
    return ZoneNameText + offset;
}
} // namespace

std::optional<QString> TabledEnglishZoneName(QByteArrayView id, bool daylight, qint64 msSinceEpoch)
{
    // The entries are sorted by id, as strcmp orders them.
    const auto entry = std::lower_bound(
        std::begin(ZoneNameEntries), std::end(ZoneNameEntries), id,
        [](const ZoneNameEntry &e, QByteArrayView wanted) {
            return QByteArrayView(Text(e.id)).compare(wanted) < 0;
        });
    if (entry == std::end(ZoneNameEntries) || QByteArrayView(Text(entry->id)) != id)
        return std::nullopt;
    if (msSinceEpoch < entry->fromMs || msSinceEpoch > entry->toMs)
        return std::nullopt;
    const char *name = Text(daylight ? entry->daylight : entry->standard);
    if (*name == '\0')
        return std::nullopt;
    return QString::fromUtf8(name);
}
