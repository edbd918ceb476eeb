#pragma once

#include "nettime/ServerEntry.h"

#include <QList>

class QComboBox;

// A list of servers holds each host as its entry's text and the protocol it is asked by as
// the entry's data (ServerProtocolRole); an entry without one is a Time Protocol host.
inline constexpr int ServerProtocolRole = 0x0100; // Qt::UserRole

// The servers a list holds, in its order: each host and how it is asked.
QList<ServerEntry> ServerListServers(const QComboBox *list);
ServerProtocol ServerListProtocol(const QComboBox *list, int index);
void SetServerListProtocol(QComboBox *list, int index, ServerProtocol protocol);
// Appends an entry.
void AddServerListEntry(QComboBox *list, const ServerEntry &entry);

// Replaces the entries of a list with the lines of the server list file. When the file
// cannot be read it fails ("Cannot open file mdhosts.txt") before the list is touched.
void LoadServerList(QComboBox *list);

// Writes the entries of a list to the server list file ("Cannot create file mdhosts.txt"
// when it cannot be written; the old file then stays as it was).
void SaveServerList(const QComboBox *list);
