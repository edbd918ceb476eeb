#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// How a server is asked for the time.
enum class ServerProtocol {
    Time, // the Time Protocol: four bytes on TCP port 37
    Sntp, // Simple Network Time Protocol: one NTP client packet on UDP port 123
};

// The ports servers are asked on, by protocol.
inline constexpr quint16 TimeProtocolPort = 37;
inline constexpr quint16 NtpPort = 123;
struct ServerPorts {
    quint16 time = TimeProtocolPort;
    quint16 ntp = NtpPort;
};

// One line of the server list: the host and how to ask it.
struct ServerEntry {
    QString host;
    ServerProtocol protocol = ServerProtocol::Time;

    bool operator==(const ServerEntry &) const = default;
};

// The word after a host that marks it as an SNTP server in the server list file:
// "pool.example sntp". Every other line is a Time Protocol host, taken as it stands.
//
// Why a word after a blank: a host name never holds a blank, so no list that ever worked
// changes its meaning, and a plain host line stays the Time Protocol host it always was.
// A build that knows nothing of SNTP reads the whole line as one name; that name does
// not resolve, so such a build reports it and goes on to the next server, never asking
// the SNTP server on the wrong port or asking some other host. It also writes the line
// back unchanged, so a list kept by both builds loses nothing.
inline constexpr char SntpMarker[] = "sntp";

// A line of the file as an entry. The marker is one or more blanks (space or tab) and
// "sntp" in any case, ending the line, after a host without blanks; anything else is a
// Time Protocol host exactly as written.
ServerEntry ParseServerEntry(const QString &line);

// Whether a host can carry the marker: a name with a blank, or no name, would read back as
// a different host, so such an entry is written as it stands, as a Time Protocol line.
// Neither could be asked anyway.
bool CanMarkSntp(const QString &host);

// The entry as a line of the file: the host alone for the Time Protocol, so a list without
// SNTP entries is written byte for byte as before, and "host sntp" otherwise.
QString ServerEntryLine(const ServerEntry &entry);

// How the protocol is named to the user: "Time Protocol" or "SNTP".
QString ServerProtocolName(ServerProtocol protocol);

Q_DECLARE_METATYPE(ServerProtocol)
