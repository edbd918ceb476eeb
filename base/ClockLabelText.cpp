#include "base/ClockLabelText.h"

namespace {
// Line and paragraph separators break a label as a line break does.
bool isDropped(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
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
