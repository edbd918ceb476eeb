#include "nettime/ServerEntry.h"

#include <algorithm>

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
} // namespace

ServerEntry ParseServerEntry(const QString &line)
{
    const qsizetype marker = qsizetype(sizeof SntpMarker) - 1;
    if (line.size() > marker + 1 &&
        line.endsWith(QLatin1String(SntpMarker), Qt::CaseInsensitive) &&
        isBlank(line.at(line.size() - marker - 1))) {
        qsizetype end = line.size() - marker - 1;
        while (end > 0 && isBlank(line.at(end - 1)))
            --end;
        const QString host = line.left(end);
        if (CanMarkSntp(host))
            return {host, ServerProtocol::Sntp};
    }
    return {line, ServerProtocol::Time};
}

bool CanMarkSntp(const QString &host)
{
    return !host.isEmpty() && std::none_of(host.begin(), host.end(), isBlank);
}

QString ServerEntryLine(const ServerEntry &entry)
{
    if (entry.protocol == ServerProtocol::Sntp && CanMarkSntp(entry.host))
        return entry.host + QLatin1Char(' ') + QLatin1String(SntpMarker);
    return entry.host;
}

QString ServerProtocolName(ServerProtocol protocol)
{
    return protocol == ServerProtocol::Sntp ? QStringLiteral("SNTP")
                                            : QStringLiteral("Time Protocol");
}
