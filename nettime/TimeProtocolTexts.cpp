#include "nettime/TimeProtocolTexts.h"

#include "base/CFormat.h"
#include "base/WinsockErrors.h"

QString ResolveFailedText(const QString &hostName, qint32 winsockError)
{
    return cformat("Unable to resolve host name %s %s", Utf8(hostName).constData(),
                   Utf8(WinsockErrorText(winsockError)).constData());
}

QString SocketFailedText(qint32 winsockError)
{
    return cformat("Socket call failed %s", Utf8(WinsockErrorText(winsockError)).constData());
}

QString RecvFailedText(qint32 winsockError)
{
    return cformat("Recv %d; service probably not running", winsockError);
}

QString NoTimeText(const QString &hostName)
{
    return cformat("Time from %s didn't come in..", Utf8(hostName).constData());
}

QString TimeProtocolConnectNote(const QString &hostName, quint16 port, qint32 winsockError)
{
    const QByteArray host = Utf8(hostName);
    if (winsockError == Winsock::ConnectionRefused)
        return cformat("%s does not speak the Time Protocol: the connection to TCP port %d was "
                       "refused. Choose another server, or mark this one SNTP in the server "
                       "list.",
                       host.constData(), int(port));
    if (winsockError == Winsock::TimedOut)
        return cformat("No answer from %s on TCP port %d: the server is down, or a firewall "
                       "blocks the port.",
                       host.constData(), int(port));
    return cformat("Cannot connect to %s on TCP port %d (%s): is the network up?",
                   host.constData(), int(port), Utf8(WinsockErrorText(winsockError)).constData());
}

QString TimeProtocolReceiveNote(const QString &hostName, quint16 port, qint32 winsockError)
{
    if (winsockError == Winsock::TimedOut)
        return cformat("%s took the connection on TCP port %d but sent no time: its time "
                       "service is probably not running.",
                       Utf8(hostName).constData(), int(port));
    return cformat("%s broke off the connection on TCP port %d (%s).", Utf8(hostName).constData(),
                   int(port), Utf8(WinsockErrorText(winsockError)).constData());
}

QString TimeProtocolNoTimeNote(const QString &hostName)
{
    return cformat("%s closed the connection without a time (four bytes): it may not be a "
                   "Time Protocol server.",
                   Utf8(hostName).constData());
}
