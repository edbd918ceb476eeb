#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <vector>

// The text of an INI file, kept line by line so that a save changes only the values it
// writes: comments, blank lines, lines it cannot read, other keys and other sections stay
// as they were, in their places.
//
// A line "[name]" starts a section; a line "key=value" is a value (key and value trimmed,
// one pair of surrounding quotes taken off the value). Section and key names match without
// regard to case; when a name occurs twice, the first one counts. CR, LF and CR LF each end
// a line.
//
// The file's bytes are kept once, as they were read. Beside them are only numbers: where each
// section starts, and a table that finds the line of a section's key by its name; the names
// stay in the bytes. Changes are kept apart until the text is written out. So reading costs
// one pass over the file, a lookup does not depend on the file's size, and the memory is the
// file's own plus a few numbers for each section and each distinct key name: lines that are
// no keys, or repeat a key, cost nothing, however short they are.
class ProfileText
{
public:
    ProfileText() = default;
    explicit ProfileText(const QByteArray &text);

    // The stored value, or nothing when the section or key is missing. A value that is not
    // valid UTF-8 is read as Latin-1, the way older files were written.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Replaces the key's value in place (the key keeps the spelling it has in the file), or
    // adds the key after the last key of its section, or adds the section at the end. Line
    // breaks in the value become spaces, so one value always stays one line; a value with
    // blanks at either end, or in quotes of its own, is written in double quotes, so it
    // reads back as it was.
    void setValue(const QString &section, const QString &key, const QString &value);

    // The whole file, each line ended as the file's first line was ("\n" for a new file or a
    // file of one line without an end).
    QByteArray toByteArray() const;

private:
    struct Section {
        qsizetype start;  // where its "[name]" line starts in m_text
        qsizetype anchor; // the line after which keys added to it go: its last key, or itself
    };
    // A section the file did not have, added at the end.
    struct AddedSection {
        QByteArray header; // "[name]"
        QList<QByteArray> lines;
    };
    // An open-addressed table of numbers (section indexes, or where key lines start) found by
    // the hash of a name; the names themselves stay in m_text, and are only looked at when
    // the hashes match.
    class NameTable
    {
    public:
        template <typename Same> std::optional<qsizetype> find(quint64 hash, Same same) const;
        // Adds the entry unless `same` accepts one that is there: the first one counts.
        template <typename Same> bool add(quint64 hash, qsizetype value, Same same);

    private:
        struct Slot {
            quint64 hash = 0;
            qsizetype value = -1; // -1: free
        };
        template <typename Same> size_t slotOf(quint64 hash, Same same) const;
        std::vector<Slot> m_slots;
        size_t m_used = 0;
    };

    QByteArrayView lineAt(qsizetype start) const;
    QByteArrayView currentLine(qsizetype start) const;
    QByteArrayView sectionNameAt(qsizetype start) const;
    QByteArrayView keyNameAt(qsizetype start) const;
    size_t sectionOf(qsizetype keyStart) const;
    bool isSection(qsizetype index, QByteArrayView name) const;
    bool isKey(qsizetype start, size_t section, QByteArrayView name) const;
    std::optional<size_t> findSection(QByteArrayView name) const;
    // The first key line of that name in the section: where it starts in m_text.
    std::optional<qsizetype> findKey(size_t section, QByteArrayView name) const;

    QByteArray m_text;
    QByteArray m_newline = "\n";
    // The first section of each name, in file order; later ones of the same name never count.
    std::vector<Section> m_sections;
    NameTable m_sectionIndex; // by name: an index into m_sections
    NameTable m_keyIndex;     // by section and name: the first such key line

    std::map<qsizetype, QByteArray> m_replaced; // by the start of the line they replace
    std::map<qsizetype, QList<QByteArray>> m_added; // by the start of the line they follow
    QList<AddedSection> m_addedSections;
};
