// Writes, for every zone id ICU knows, the English long names ICU gives it in standard and in
// daylight time ("Greenwich Mean Time", "British Summer Time"), with the span of instants over
// which ICU gives those same names, as a C++ table. The program reads its own zone's name from
// that table: asking ICU at run time maps about 2 MB of ICU's data and code for one name.
//
//   meridane_zone_names OUTPUT.inc
//
// The span is found around the moment the tool runs; outside it (a zone that moved to another
// metazone, or will), and for ids the table lacks, the program still asks ICU.

#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double DayMs = 86400000.0;
// The years the spans reach at most, far beyond any instant the program shows.
constexpr double EarliestMs = -2208988800000.0; // 1900-01-01
constexpr double LatestMs = 4102444800000.0;    // 2100-01-01
// Metazone changes are years apart; a step this long finds each one, then halving dates it.
constexpr double StepMs = 61 * DayMs;

struct Names {
    std::string standard;
    std::string daylight;
    bool operator==(const Names &) const = default;
};

std::string Utf8(const icu::UnicodeString &text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

class NameSource
{
public:
    NameSource()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_names.reset(icu::TimeZoneNames::createInstance(icu::Locale::getEnglish(), status));
        if (U_FAILURE(status))
            m_names.reset();
    }
    bool isValid() const { return m_names != nullptr; }

    Names at(const icu::UnicodeString &canonicalId, UDate when) const
    {
        icu::UnicodeString standard, daylight;
        m_names->getDisplayName(canonicalId, UTZNM_LONG_STANDARD, when, standard);
        m_names->getDisplayName(canonicalId, UTZNM_LONG_DAYLIGHT, when, daylight);
        return {Utf8(standard), Utf8(daylight)};
    }

private:
    std::unique_ptr<icu::TimeZoneNames> m_names;
};

// The last instant, going from `from` towards `limit`, at which the names are still `names`
// (to the millisecond, assuming no two changes within one step).
double Reach(const NameSource &source, const icu::UnicodeString &id, const Names &names,
             double from, double limit)
{
    const double step = limit > from ? StepMs : -StepMs;
    double same = from;
    for (;;) {
        double next = same + step;
        if ((step > 0 && next > limit) || (step < 0 && next < limit))
            next = limit;
        if (next == same)
            return same;
        if (!(source.at(id, next) == names)) {
            double differs = next;
            while (std::abs(differs - same) > 1.0) {
                const double middle = std::floor((same + differs) / 2);
                if (source.at(id, middle) == names)
                    same = middle;
                else
                    differs = middle;
            }
            return same;
        }
        same = next;
    }
}

// A C++ string literal for bytes of UTF-8: anything but plain characters as three-digit
// octal escapes, which never run into a following digit.
std::string Literal(const std::string &bytes)
{
    std::string out = "\"";
    for (const unsigned char c : bytes) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || std::string(" /_+-.,&'()").find(char(c)) != std::string::npos;
        if (plain) {
            out += char(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        }
    }
    return out + "\\000\"";
}

struct Entry {
    std::string id;
    Names names;
    std::int64_t fromMs;
    std::int64_t toMs;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.inc\n", argv[0]);
        return 2;
    }
    const NameSource source;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
    if (!source.isValid() || U_FAILURE(status) || !ids) {
        std::fprintf(stderr, "%s: ICU has no zone names\n", argv[0]);
        return 1;
    }
    const double now = std::floor(
        double(std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count()) /
        DayMs) * DayMs;

    std::vector<Entry> entries;
    while (const icu::UnicodeString *id = ids->snext(status)) {
        if (U_FAILURE(status))
            break;
        icu::UnicodeString canonical;
        UBool isSystemId = false;
        UErrorCode canonicalStatus = U_ZERO_ERROR;
        icu::TimeZone::getCanonicalID(*id, canonical, isSystemId, canonicalStatus);
        if (U_FAILURE(canonicalStatus) || !isSystemId)
            continue;
        const Names names = source.at(canonical, now);
        entries.push_back({Utf8(*id), names,
                           std::int64_t(Reach(source, canonical, names, now, EarliestMs)),
                           std::int64_t(Reach(source, canonical, names, now, LatestMs))});
    }
    if (U_FAILURE(status) || entries.empty()) {
        std::fprintf(stderr, "%s: could not list ICU's zones\n", argv[0]);
        return 1;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.id < b.id; });

    // Every text once, in one block, found by its offset: a table of offsets needs no
    // relocation when the program is loaded.
    std::string text;
    std::map<std::string, std::size_t> offsets;
    const auto offsetOf = [&](const std::string &s) {
        const auto found = offsets.find(s);
        if (found != offsets.end())
            return found->second;
        const std::size_t at = text.size();
        text += s;
        text += '\0';
        offsets.emplace(s, at);
        return at;
    };
    std::vector<std::size_t> idAt, standardAt, daylightAt;
    std::vector<std::string> literals;
    for (const Entry &entry : entries) {
        for (const std::string *s : {&entry.id, &entry.names.standard, &entry.names.daylight}) {
            const bool known = offsets.count(*s) != 0;
            const std::size_t at = offsetOf(*s);
            if (!known)
                literals.push_back(Literal(*s));
            (s == &entry.id ? idAt : s == &entry.names.standard ? standardAt : daylightAt)
                .push_back(at);
        }
    }

    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Made by tools/zone-names from the system's ICU when the program was built.\n"
           "// Do not edit: the build writes it again.\n\n"
           "constexpr char ZoneNameText[] =\n";
    for (const std::string &literal : literals)
        out << "    " << literal << "\n";
    out << "    ;\n\nconstexpr ZoneNameEntry ZoneNameEntries[] = {\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out << "    {" << idAt[i] << ", " << standardAt[i] << ", " << daylightAt[i] << ", "
            << entries[i].fromMs << "LL, " << entries[i].toMs << "LL},\n";
    out << "};\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
