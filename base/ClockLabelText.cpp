#include "base/ClockLabelText.h"

namespace {
// Line and paragraph separators break a label as a line break does. The direction controls
// that open a run (embeddings, overrides, isolates) would reach past the label into the text
// after it wherever the label stands in a line, and a lone closing one could end someone
// else's run: the label has its own direction from its letters. The marks (LRM, RLM, ALM)
// open nothing and are kept, for the writer who placed one to order digits or brackets.
bool isDropped(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Whether a character takes the right-to-left direction or moves digits into it: Hebrew,
// Arabic and their marks, Arabic-Indic digits, and any direction control a name still holds.
bool turnsRightToLeft(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// How many UTF-16 units the character at `i` takes: two for a whole surrogate pair.
qsizetype unitsAt(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
               ? 2
               : 1;
}
} // namespace

QString CleanClockLabel(const QString &typed)
{
    QString kept;
    kept.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size();) {
        const qsizetype units = unitsAt(typed, i);
        const char32_t c = units == 2 ? QChar::surrogateToUcs4(typed.at(i), typed.at(i + 1))
                                      : char32_t(typed.at(i).unicode());
        if (!isDropped(c))
            kept += typed.mid(i, units);
        i += units;
    }
    kept = kept.trimmed();
    // Cut by characters, not by UTF-16 units, so a character outside the first plane is kept
    // whole or not at all.
    qsizetype end = 0;
    for (int count = 0; count < ClockLabelMaxLength && end < kept.size(); ++count)
        end += unitsAt(kept, end);
    kept.truncate(end);
    return kept.trimmed();
}

QString IsolatedClockName(const QString &name)
{
    bool rightToLeft = false;
    for (qsizetype i = 0; i < name.size() && !rightToLeft;) {
        const qsizetype units = unitsAt(name, i);
        rightToLeft =
            turnsRightToLeft(units == 2 ? QChar::surrogateToUcs4(name.at(i), name.at(i + 1))
                                        : char32_t(name.at(i).unicode()));
        i += units;
    }
    if (!rightToLeft)
        return name;
    return QChar(0x2068) + name + QChar(0x2069);
}
