// The server list file: any bytes read into entries, as the Network Time page loads it, and
// the entries written back as the list editor saves them.
#include "FuzzCheck.h"
#include "base/TextLines.h"
#include "nettime/ServerListText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList entries = ParseServerList(text);
    FUZZ_CHECK(entries == TextFileLines(text));
    for (const QString &entry : entries) {
        FUZZ_CHECK(!entry.contains(QLatin1Char('\r')) && !entry.contains(QLatin1Char('\n')));
        FUZZ_CHECK(!entry.contains(QChar(0)));
        // The name the socket resolves is the file's own bytes: one a character, none lost.
        FUZZ_CHECK(FromWindows1252(ToWindows1252(entry)) == entry);
    }

    // Saved and read again, the list is the same, and so is the file the next save writes.
    const QByteArray saved = FormatServerList(entries);
    FUZZ_CHECK(ParseServerList(saved) == entries);
    FUZZ_CHECK(FormatServerList(ParseServerList(saved)) == saved);
    return 0;
}
