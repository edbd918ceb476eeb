#pragma once

#include "platform/TimeProtocolSocket.h"

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <netinet/in.h>

// The client side of one SNTP exchange over UDP: the host's first IPv4 address, a socket
// connected to it (so that the system hands over only that server's datagrams, and a closed
// port comes back as 10061 rather than as silence), one request, and the replies. Each step
// returns 0 or a Windows Sockets error number; a receive that waits past its deadline gives
// 10060, a cancelled one 10004.
class SntpSocket
{
public:
    explicit SntpSocket(quint16 port, TimeProtocolTimeouts timeouts = {},
                        const CancelSignal *cancel = nullptr);
    ~SntpSocket();
    SntpSocket(const SntpSocket &) = delete;
    SntpSocket &operator=(const SntpSocket &) = delete;

    qint32 resolve(const QByteArray &hostName);
    // A new socket connected to the resolved address and port.
    qint32 open();
    qint32 send(const QByteArray &packet);

    struct Received {
        qint32 error = 0;
        QByteArray bytes;
    };
    // One datagram, waiting until the deadline at most.
    Received receive(std::chrono::steady_clock::time_point deadline);

    void close();

private:
    quint16 m_port;
    TimeProtocolTimeouts m_timeouts;
    const CancelSignal *m_cancel;
    in_addr m_address{};
    int m_socket = -1;
};
