/*
 * Converts text between Windows-1252 bytes and QString at one character per byte, and splits a
 * byte buffer into lines. TextFileLines first cuts the buffer at its first NUL. It then scans each
 * line up to a CR or LF, decodes that slice with FromWindows1252, and steps over the line end.
 */
#include "base/TextLines.h"

#include <array>

namespace
{
// Bytes 0x80-0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own number.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};
} // namespace

QString FromWindows1252(QByteArrayView bytes)
{
    // One character per byte, so the string is sized once and filled through a raw pointer with no
    // reallocation.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const uchar byte = uchar(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QByteArray ToWindows1252(const QString &text)
{
    // One byte per UTF-16 unit, so a character outside the BMP, being a surrogate pair, becomes
    // two '?' bytes.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = char(u);
        } else {
            // Only 0x80-0x9F need the 32-entry table. Its five unassigned entries hold their own
            // code point, so U+0081 comes back as byte 0x81.
            for (size_t i = 0; i < high.size(); ++i) {
                if (high[i] == u) {
                    byte = char(0x80 + i);
                    break;
                }
            }
        }
        *out++ = byte;
    }
    return bytes;
}

QStringList TextFileLines(QByteArrayView text)
{
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        text = text.first(nul);

    QStringList lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.append(FromWindows1252(text.sliced(pos, end - pos)));
        pos = end;
        // At most one CR and then one LF are consumed. So "a\n\rb" gives "a", "", "b", while a
        // final CR LF adds no empty line because the loop stops at the end.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}
