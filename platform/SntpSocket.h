#pragma once

#include "platform/BlockingSocket.h"

// The client side of one SNTP exchange over UDP: the host's first IPv4 address, a socket
// connected to it (so that the system hands over only that server's datagrams, and a closed
// port comes back as 10061 rather than as silence), one request, and the replies.
class SntpSocket final : public BlockingSocket
{
public:
    explicit SntpSocket(quint16 port, SocketTimeouts timeouts = {},
                        const CancelSignal *cancel = nullptr)
        : BlockingSocket(port, timeouts, cancel)
    {
    }

    // A new socket connected to the resolved address and port.
    qint32 open();
    qint32 send(const QByteArray &packet);

    struct Received {
        qint32 error = 0;
        QByteArray bytes;
    };
    // One datagram, waiting until the deadline at most.
    Received receive(std::chrono::steady_clock::time_point deadline);
};
