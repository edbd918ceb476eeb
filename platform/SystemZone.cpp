#include "platform/SystemZone.h"

#include "platform/EnglishZoneNames.h"
#include "platform/ZoneFileReader.h"

#include <QTimeZone>

#include <memory>
#include <optional>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/timezone.h>
#include <unicode/tzfmt.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

namespace
{

QString FromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// TZ=":/usr/share/zoneinfo/Europe/Berlin" names the zone by its file, which Qt does not read
// as a zone; the part after the folder is its name.
QByteArray WithoutZoneFolder(const QByteArray &id)
{
    const qsizetype folder = id.lastIndexOf("zoneinfo/");
    return folder < 0 ? id : id.sliced(folder + 9);
}

// The zone's id in ICU's database, or nothing when ICU does not know it: a POSIX rule
// ("CET-1CEST,M3.5.0,M10.5.0/3"), or no name found at all.
std::optional<icu::UnicodeString> KnownZoneId(const QByteArray &id)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystemId = false;
    const icu::UnicodeString given =
        icu::UnicodeString::fromUTF8(icu::StringPiece(id.constData(), int32_t(id.size())));
    icu::TimeZone::getCanonicalID(given, canonical, isSystemId, status);
    if (U_FAILURE(status) || !isSystemId)
        return std::nullopt;
    return canonical;
}

// Empty when English has no name for the zone (e.g. "Etc/GMT-3").
QString EnglishLongName(const icu::UnicodeString &id, bool daylight, UDate when)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::TimeZoneNames> names(
        icu::TimeZoneNames::createInstance(icu::Locale::getEnglish(), status));
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString name;
    names->getDisplayName(id, daylight ? UTZNM_LONG_DAYLIGHT : UTZNM_LONG_STANDARD, when, name);
    return FromIcu(name);
}

// "GMT+05:30": what ICU itself says for a zone without a name.
QString GmtOffsetName(int offsetSeconds)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::TimeZoneFormat> format(
        icu::TimeZoneFormat::createInstance(icu::Locale::getEnglish(), status));
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString name;
    format->formatOffsetLocalizedGMT(offsetSeconds * 1000, name, status);
    return U_SUCCESS(status) ? FromIcu(name) : QString();
}

} // namespace

ZoneNames SystemZoneNames(const QDateTime &instant)
{
    // Qt decides daylight saving and the offset from the same rules the clock shows;
    // ICU only supplies the English wording, which Qt would give in the user's language.
    const QByteArray name = WithoutZoneFolder(QTimeZone::systemTimeZoneId());
    // Read as the zone's file is now, so that new rules of the database are seen.
    const QTimeZone zone = SystemZoneFiles().systemZone();
    const bool daylight = zone.isDaylightTime(instant);
    const int offset = zone.offsetFromUtc(instant);

    ZoneNames names;
    names.shortName = zone.abbreviation(instant);
    // The table made from ICU at build time answers for nearly every zone; ICU's own
    // tables, far larger, are opened only where it cannot.
    if (const std::optional<QString> tabled =
            TabledEnglishZoneName(name, daylight, instant.toMSecsSinceEpoch())) {
        names.longName = *tabled;
        return names;
    }
    std::optional<icu::UnicodeString> id = KnownZoneId(name);
    if (!id && offset == 0)
        id = icu::UnicodeString(u"Etc/UTC");

    if (id)
        names.longName = EnglishLongName(*id, daylight, UDate(instant.toMSecsSinceEpoch()));
    if (names.longName.isEmpty())
        names.longName = GmtOffsetName(offset);
    if (names.longName.isEmpty())
        names.longName = names.shortName;
    return names;
}
