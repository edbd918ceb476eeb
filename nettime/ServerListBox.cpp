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

QStringList ServerListEntries(const QComboBox *list)
{
    QStringList entries;
    entries.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    return entries;
}

ServerProtocol ServerListProtocol(const QComboBox *list, int index)
{
    const QVariant data = list->itemData(index, ServerProtocolRole);
    return data.canConvert<ServerProtocol>() ? data.value<ServerProtocol>() : ServerProtocol::Time;
}

QList<ServerProtocol> ServerListProtocols(const QComboBox *list)
{
    QList<ServerProtocol> protocols;
    protocols.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        protocols.append(ServerListProtocol(list, i));
    return protocols;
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
    lines.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        lines.append(ServerEntryLine({list->itemText(i), ServerListProtocol(list, i)}));
    WriteServerListFile(lines);
}
