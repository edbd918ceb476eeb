#include "base/ProfileText.h"

#include <QStringDecoder>

#include <algorithm>

namespace {
constexpr QByteArrayView utf8Mark = "\xEF\xBB\xBF";

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
}

// Names match without regard to the case of ASCII letters, as Qt compares them.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

quint64 mixed(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// Equal for names that sameName() matches; `seed` keeps the sections' keys apart.
quint64 nameHash(QByteArrayView name, quint64 seed)
{
    quint64 h = 0xcbf29ce484222325ULL ^ mixed(seed + 1);
    for (const char c : name) {
        h ^= uchar(asciiLower(c));
        h *= 0x100000001b3ULL;
    }
    return mixed(h);
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

QByteArrayView unquoted(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Where the line that starts at `from` ends, before its CR, LF or CR LF.
qsizetype lineEnd(QByteArrayView text, qsizetype from)
{
    const char *const begin = text.data();
    const char *p = begin + from;
    const char *const end = begin + text.size();
    while (p != end && !isLineEnd(*p))
        ++p;
    return p - begin;
}

// Where the next line starts, past the line end found at `end`.
qsizetype nextLine(QByteArrayView text, qsizetype end)
{
    if (end < text.size() && text[end] == '\r')
        ++end;
    if (end < text.size() && text[end] == '\n')
        ++end;
    return end;
}

// A line without its mark, if it is the file's first, and without surrounding white space.
QByteArrayView content(QByteArrayView line, bool first)
{
    if (first && line.startsWith(utf8Mark))
        line = line.sliced(utf8Mark.size());
    return line.trimmed();
}

// A line "[name]": its name, trimmed. None for any other line.
std::optional<QByteArrayView> sectionName(QByteArrayView content)
{
    if (!content.startsWith('['))
        return std::nullopt;
    const qsizetype close = content.indexOf(']');
    if (close <= 0)
        return std::nullopt;
    return content.sliced(1, close - 1).trimmed();
}

struct KeyLine {
    QByteArrayView name;
    QByteArrayView value;
};

// A line "key=value": its name and value, trimmed, the value unquoted. A line that starts
// with '[' is never a key, even when it is no section either.
std::optional<KeyLine> keyLine(QByteArrayView content)
{
    if (content.startsWith('['))
        return std::nullopt;
    const qsizetype equals = content.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    return KeyLine{content.first(equals).trimmed(), unquoted(content.sliced(equals + 1).trimmed())};
}

// A value as its line holds it: on one line, and quoted when reading would otherwise change
// it (a reader trims blanks at either end and takes off one pair of surrounding quotes).
QByteArray storedValue(const QString &value)
{
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray text = oneLine.toUtf8();
    if (text.trimmed() != text || unquoted(text).size() != text.size())
        return '"' + text + '"';
    return text;
}

// Whether a header a save added is the section's: by the name it reads as, as any header.
bool isAddedSection(const QByteArray &header, QByteArrayView name)
{
    const std::optional<QByteArrayView> own = sectionName(content(header, false));
    return own && sameName(*own, name);
}

// Among lines a save added, the one of that key name.
QByteArray *findAdded(QList<QByteArray> &lines, QByteArrayView name)
{
    for (QByteArray &line : lines) {
        if (const auto key = keyLine(content(line, false)); key && sameName(key->name, name))
            return &line;
    }
    return nullptr;
}

std::optional<QString> addedValue(const QList<QByteArray> &lines, QByteArrayView name)
{
    for (const QByteArray &line : lines) {
        if (const auto key = keyLine(content(line, false)); key && sameName(key->name, name))
            return decode(key->value);
    }
    return std::nullopt;
}
} // namespace

// Linear probing in a table at most half full: a search passes few slots, and compares a
// name only when the full hash matches.
template <typename Same>
size_t ProfileText::NameTable::slotOf(quint64 hash, Same same) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.value < 0 || (slot.hash == hash && same(slot.value)))
            return i;
    }
}

template <typename Same>
std::optional<qsizetype> ProfileText::NameTable::find(quint64 hash, Same same) const
{
    if (m_slots.empty())
        return std::nullopt;
    const qsizetype value = m_slots[slotOf(hash, same)].value;
    return value < 0 ? std::nullopt : std::optional<qsizetype>(value);
}

template <typename Same>
bool ProfileText::NameTable::add(quint64 hash, qsizetype value, Same same)
{
    if ((m_used + 1) * 2 > m_slots.size()) {
        std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (slot.value >= 0)
                m_slots[slotOf(slot.hash, [](qsizetype) { return false; })] = slot;
        }
    }
    Slot &slot = m_slots[slotOf(hash, same)];
    if (slot.value >= 0)
        return false;
    slot = {hash, value};
    ++m_used;
    return true;
}

ProfileText::ProfileText(const QByteArray &text) : m_text(text)
{
    const QByteArrayView bytes(m_text);
    std::optional<size_t> current; // the section the lines belong to, if it counts
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = lineEnd(bytes, start);
        const qsizetype next = nextLine(bytes, end);
        if (start == 0 && next > end)
            m_newline = bytes.sliced(end, next - end).toByteArray();

        const QByteArrayView line = content(bytes.sliced(start, end - start), start == 0);
        if (const std::optional<QByteArrayView> name = sectionName(line)) {
            // A later section of a name seen before is never looked in.
            const qsizetype index = qsizetype(m_sections.size());
            current.reset();
            if (m_sectionIndex.add(nameHash(*name, 0), index,
                                   [&](qsizetype other) { return isSection(other, *name); })) {
                current = size_t(index);
                m_sections.push_back({start, start});
            }
        } else if (const std::optional<KeyLine> key = current ? keyLine(line) : std::nullopt) {
            m_sections[*current].anchor = start;
            m_keyIndex.add(nameHash(key->name, *current), start,
                           [&](qsizetype other) { return isKey(other, *current, key->name); });
        }
        start = next;
    }
}

QByteArrayView ProfileText::lineAt(qsizetype start) const
{
    const QByteArrayView bytes(m_text);
    return bytes.sliced(start, lineEnd(bytes, start) - start);
}

QByteArrayView ProfileText::currentLine(qsizetype start) const
{
    if (const auto replaced = m_replaced.find(start); replaced != m_replaced.end())
        return replaced->second;
    return lineAt(start);
}

QByteArrayView ProfileText::sectionNameAt(qsizetype start) const
{
    QByteArrayView rest = QByteArrayView(m_text).sliced(start);
    if (start == 0 && rest.startsWith(utf8Mark))
        rest = rest.sliced(utf8Mark.size());
    const qsizetype close = rest.indexOf(']'); // a section line has one before its end
    return rest.first(close).trimmed().sliced(1).trimmed();
}

QByteArrayView ProfileText::keyNameAt(qsizetype start) const
{
    const QByteArrayView rest = QByteArrayView(m_text).sliced(start);
    const qsizetype equals = rest.indexOf('='); // a key line has one before its end
    return rest.first(equals).trimmed();
}

size_t ProfileText::sectionOf(qsizetype keyStart) const
{
    // Keys are only noted in sections that count, so the last such header before the key
    // is its own.
    const auto after = std::upper_bound(
        m_sections.begin(), m_sections.end(), keyStart,
        [](qsizetype start, const Section &section) { return start < section.start; });
    return size_t(after - m_sections.begin()) - 1;
}

bool ProfileText::isSection(qsizetype index, QByteArrayView name) const
{
    return sameName(sectionNameAt(m_sections[size_t(index)].start), name);
}

bool ProfileText::isKey(qsizetype start, size_t section, QByteArrayView name) const
{
    return sameName(keyNameAt(start), name) && sectionOf(start) == section;
}

std::optional<size_t> ProfileText::findSection(QByteArrayView name) const
{
    const std::optional<qsizetype> index = m_sectionIndex.find(
        nameHash(name, 0), [&](qsizetype other) { return isSection(other, name); });
    return index ? std::optional<size_t>(size_t(*index)) : std::nullopt;
}

std::optional<qsizetype> ProfileText::findKey(size_t section, QByteArrayView name) const
{
    return m_keyIndex.find(nameHash(name, section),
                           [&](qsizetype other) { return isKey(other, section, name); });
}

std::optional<QString> ProfileText::value(const QString &section, const QString &key) const
{
    const QByteArray sectionName = section.toUtf8();
    const QByteArray name = key.toUtf8();
    if (const std::optional<size_t> found = findSection(sectionName)) {
        if (const std::optional<qsizetype> line = findKey(*found, name))
            return decode(keyLine(content(currentLine(*line), false))->value);
        if (const auto added = m_added.find(m_sections[*found].anchor); added != m_added.end())
            return addedValue(added->second, name);
        return std::nullopt;
    }
    for (const AddedSection &added : m_addedSections) {
        if (isAddedSection(added.header, sectionName))
            return addedValue(added.lines, name);
    }
    return std::nullopt;
}

void ProfileText::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray sectionName = section.toUtf8();
    const QByteArray name = key.toUtf8();
    const QByteArray text = storedValue(value);

    QList<QByteArray> *lines = nullptr;
    if (const std::optional<size_t> found = findSection(sectionName)) {
        if (const std::optional<qsizetype> line = findKey(*found, name)) {
            // The key keeps the spelling the user gave it; only its value changes.
            m_replaced[*line] = keyNameAt(*line).toByteArray() + '=' + text;
            return;
        }
        // After the section's last key, so a comment that heads the next section stays with it.
        lines = &m_added[m_sections[*found].anchor];
    } else {
        for (AddedSection &added : m_addedSections) {
            if (isAddedSection(added.header, sectionName)) {
                lines = &added.lines;
                break;
            }
        }
        if (!lines)
            lines = &m_addedSections.emplaceBack(AddedSection{'[' + sectionName + ']', {}}).lines;
    }
    if (QByteArray *line = findAdded(*lines, name)) {
        *line = keyLine(content(*line, false))->name.toByteArray() + '=' + text;
        return;
    }
    lines->append(name + '=' + text);
}

QByteArray ProfileText::toByteArray() const
{
    QByteArray out;
    out.reserve(m_text.size() + 64 * qsizetype(m_replaced.size() + m_added.size() +
                                               size_t(m_addedSections.size())));
    const QByteArrayView bytes(m_text);
    auto replaced = m_replaced.begin();
    auto added = m_added.begin();
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = lineEnd(bytes, start);
        if (replaced != m_replaced.end() && replaced->first == start) {
            out += replaced->second;
            ++replaced;
        } else {
            out += bytes.sliced(start, end - start);
        }
        out += m_newline;
        if (added != m_added.end() && added->first == start) {
            for (const QByteArray &line : added->second)
                out += line + m_newline;
            ++added;
        }
        start = nextLine(bytes, end);
    }
    for (const AddedSection &section : m_addedSections) {
        out += section.header + m_newline;
        for (const QByteArray &line : section.lines)
            out += line + m_newline;
    }
    return out;
}
