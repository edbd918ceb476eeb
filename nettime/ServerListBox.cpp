#include "nettime/ServerListBox.h"

#include "nettime/ServerListFile.h"

#include <QComboBox>

void LoadServerList(QComboBox *list)
{
    const QStringList lines = ReadServerListFile();
    list->clear();
    for (const QString &line : lines)
        AddServerListEntry(list, ParseServerEntry(line));
}

ServerProtocol ServerListProtocol(const QComboBox *list, int index)
{
    const QVariant data = list->itemData(index, ServerProtocolRole);
    return data.canConvert<ServerProtocol>() ? data.value<ServerProtocol>() : ServerProtocol::Time;
}

QList<ServerEntry> ServerListServers(const QComboBox *list)
{
    QList<ServerEntry> servers;
    servers.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        servers.append({list->itemText(i), ServerListProtocol(list, i)});
    return servers;
}

void SetServerListProtocol(QComboBox *list, int index, ServerProtocol protocol)
{
    if (index >= 0 && index < list->count())
        list->setItemData(index, QVariant::fromValue(protocol), ServerProtocolRole);
}

void AddServerListEntry(QComboBox *list, const ServerEntry &entry)
{
    list->addItem(entry.host);
    SetServerListProtocol(list, list->count() - 1, entry.protocol);
}

void SaveServerList(const QComboBox *list)
{
    QStringList lines;
    for (const ServerEntry &server : ServerListServers(list))
        lines.append(ServerEntryLine(server));
    WriteServerListFile(lines);
}
