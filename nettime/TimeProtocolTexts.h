#pragma once

#include <QString>

// The texts of a Time Protocol exchange: the status bar's own, and the same failures in
// plain words for the page. Names and error texts are arguments, never part of a format.

QString ResolveFailedText(const QString &hostName, qint32 winsockError);
QString SocketFailedText(qint32 winsockError);
QString RecvFailedText(qint32 winsockError);
QString NoTimeText(const QString &hostName);

// `winsockError` is the connect's or the receive's error.
QString TimeProtocolConnectNote(const QString &hostName, quint16 port, qint32 winsockError);
QString TimeProtocolReceiveNote(const QString &hostName, quint16 port, qint32 winsockError);
QString TimeProtocolNoTimeNote(const QString &hostName);
