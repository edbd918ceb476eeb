#pragma once

#include "platform/BlockingSocket.h"

// The client side of one Time Protocol conversation over TCP: the host's first IPv4
// address, a connection to the port, and one receive of at most four bytes. It never sends.
class TimeProtocolSocket final : public BlockingSocket
{
public:
    explicit TimeProtocolSocket(quint16 port, SocketTimeouts timeouts = {},
                                const CancelSignal *cancel = nullptr)
        : BlockingSocket(port, timeouts, cancel)
    {
    }

    // A new socket connected to the resolved address; closed again when this fails.
    qint32 connectToServer();

    struct Received {
        qint32 error = 0;
        QByteArray bytes; // empty when the server closed without sending
    };
    Received receive();
};
