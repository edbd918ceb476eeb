#include "timezones/ZoneSearch.h"

#include <QStringView>
#include <QVarLengthArray>
#include <algorithm>
#include <tuple>

namespace {

// Latin letters that Unicode does not decompose into a base letter and an accent.
QStringView plainSpelling(QChar c)
{
    switch (c.unicode()) {
    case 0x00DF: return u"ss"; // ß
    case 0x00E6: case 0x00C6: return u"ae"; // æ Æ
    case 0x00F8: case 0x00D8: return u"o";  // ø Ø
    case 0x0153: case 0x0152: return u"oe"; // œ Œ
    case 0x0111: case 0x0110: return u"d";  // đ Đ
    case 0x00F0: case 0x00D0: return u"d";  // ð Ð
    case 0x0142: case 0x0141: return u"l";  // ł Ł
    case 0x0131: return u"i";               // ı
    case 0x00FE: case 0x00DE: return u"th"; // þ Þ
    case 0x0127: case 0x0126: return u"h";  // ħ Ħ
    default: return {};
    }
}

struct FoldedWords {
    QString text;
    QVarLengthArray<int, 8> starts; // where each word begins in `text`, the first one included
};

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Tens of thousands of city names are folded at the first search, nearly all plain ASCII:
// those take this short way, which gives what the general one would.
FoldedWords foldAscii(const QString &text)
{
    FoldedWords folded;
    folded.text.resize(text.size());
    QChar *out = folded.text.data();
    bool inWord = false;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        const bool lower = u >= u'a' && u <= u'z';
        const bool upper = u >= u'A' && u <= u'Z';
        if (!lower && !upper && !(u >= u'0' && u <= u'9')) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            folded.starts.append(int(out - folded.text.constData()));
            inWord = true;
        }
        *out++ = QChar(upper ? char16_t(u + (u'a' - u'A')) : u);
    }
    folded.text.truncate(out - folded.text.constData());
    return folded;
}

FoldedWords foldWords(const QString &text)
{
    if (isAscii(text))
        return foldAscii(text);
    FoldedWords folded;
    folded.text.reserve(text.size());
    bool inWord = false;
    // Compatibility decomposition splits "é" into "e" and its accent, and "ﬁ" into "fi".
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.isMark())
            continue; // an accent: the word goes on
        if (!c.isLetterOrNumber()) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            folded.starts.append(int(folded.text.size()));
            inWord = true;
        }
        const QStringView plain = plainSpelling(c);
        if (!plain.isEmpty())
            folded.text += plain;
        else
            folded.text += c.toCaseFolded();
    }
    return folded;
}

// The last part of a tz name, "New York" of "America/New York", which a query may match
// as a whole.
QString lastPart(const QString &name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : name.mid(slash + 1);
}

} // namespace

QString FoldForSearch(const QString &text)
{
    return foldWords(text).text;
}

void TZoneSearch::SetZones(const QList<SearchZone> &zones)
{
    m_zones = zones;
    m_rowOfId.clear();
    m_aliases.clear();
    m_keys.clear();
    for (int row = 0; row < zones.size(); ++row) {
        const SearchZone &zone = zones[row];
        if (!zone.id.isEmpty())
            m_rowOfId.insert(zone.id, row);
        addKey(zone.text, row, -1, ZoneAlias::Kind::Zone, 0);
        const QString city = lastPart(zone.text);
        if (!city.isEmpty())
            addKey(city, row, -1, ZoneAlias::Kind::Zone, 0);
    }
}

void TZoneSearch::AddAliases(const QList<ZoneAlias> &aliases)
{
    m_keys.reserve(m_keys.size() + size_t(aliases.size()));
    for (const ZoneAlias &alias : aliases) {
        const auto row = m_rowOfId.constFind(alias.zoneId);
        if (row == m_rowOfId.cend())
            continue;
        const int index = int(m_aliases.size());
        m_aliases.append(alias);
        addKey(alias.name, *row, index, alias.kind, alias.population);
        if (alias.kind == ZoneAlias::Kind::Link) {
            const QString city = lastPart(alias.name);
            if (!city.isEmpty())
                addKey(city, *row, index, alias.kind, alias.population);
        }
    }
}

void TZoneSearch::addKey(const QString &name, int row, int alias, ZoneAlias::Kind kind,
                         quint32 population)
{
    FoldedWords folded = foldWords(name);
    if (folded.text.isEmpty())
        return;
    // The whole name is tried on its own; most names are one word and need no list.
    QList<int> laterWords;
    if (folded.starts.size() > 1)
        laterWords = QList<int>(folded.starts.cbegin() + 1, folded.starts.cend());
    m_keys.push_back({std::move(folded.text), std::move(laterWords), row, alias, kind,
                      population});
}

QList<ZoneMatch> TZoneSearch::Find(const QString &query) const
{
    const QString wanted = FoldForSearch(query);
    if (wanted.isEmpty())
        return {};

    // Smaller is better: how the name matched, what kind of name it is, the larger city.
    using Rank = std::tuple<int, int, qint64>;
    struct Best {
        Rank rank{};
        const Key *key = nullptr;
    };
    std::vector<Best> best(size_t(m_zones.size()));
    for (const Key &key : m_keys) {
        int how = 0; // the whole name
        if (key.folded.size() != wanted.size() || key.folded != wanted) {
            if (key.kind == ZoneAlias::Kind::Abbreviation)
                continue;
            if (key.folded.startsWith(wanted)) {
                how = 1;
            } else {
                const QStringView folded(key.folded);
                const bool inWord = std::any_of(
                    key.wordStarts.cbegin(), key.wordStarts.cend(),
                    [&](int start) { return folded.mid(start).startsWith(wanted); });
                if (!inWord)
                    continue;
                how = 2;
            }
        }
        const Rank rank{how, int(key.kind), -qint64(key.population)};
        Best &zone = best[size_t(key.row)];
        if (!zone.key || rank < zone.rank)
            zone = {rank, &key};
    }

    std::vector<int> rows;
    for (int row = 0; row < int(best.size()); ++row)
        if (best[size_t(row)].key)
            rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [&best](int a, int b) {
        return best[size_t(a)].rank < best[size_t(b)].rank;
    });

    QList<ZoneMatch> matches;
    matches.reserve(qsizetype(rows.size()));
    for (const int row : rows) {
        const Key &key = *best[size_t(row)].key;
        QString foundBy;
        if (key.alias >= 0) {
            const ZoneAlias &alias = m_aliases[key.alias];
            foundBy = alias.context.isEmpty() ? alias.name
                                              : alias.name + QStringLiteral(", ") + alias.context;
        }
        matches.append({row, key.kind, foundBy});
    }
    return matches;
}
