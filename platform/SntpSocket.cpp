/*
 * Opens a connected datagram socket through BlockingSocket's openAndConnect, sends one packet
 * whole and takes one reply datagram before a deadline, with every failure turned into a Winsock
 * error number. open must come first: send and receive report NotConnected while fd() is negative.
 */
#include "platform/SntpSocket.h"

#include "base/WinsockErrors.h"
#include "platform/SocketErrors.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

using std::chrono::milliseconds;
using std::chrono::steady_clock;

qint32 SntpSocket::open()
{
    // A datagram socket connects at once: it only fixes where datagrams go and come from.
    if (const int error = openAndConnect(SOCK_DGRAM))
        return WinsockErrorFromErrno(error);
    return 0;
}

qint32 SntpSocket::send(const QByteArray &packet)
{
    if (fd() < 0)
        return Winsock::NotConnected;
    ssize_t sent;
    do {
        sent = ::send(fd(), packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return WinsockErrorFromErrno(errno);
    // A datagram goes out whole or not at all, so any count short of the packet's size is reported
    // as MessageSize rather than retried.
    if (sent != packet.size())
        return Winsock::MessageSize;
    return 0;
}

SntpSocket::Received SntpSocket::receive(steady_clock::time_point deadline)
{
    Received received;
    if (fd() < 0) {
        received.error = Winsock::NotConnected;
        return received;
    }
    for (;;) {
        // The time left is worked out again on each pass, so retries never stretch past the
        // deadline; a deadline already passed becomes zero and the wait returns at once.
        const auto left =
            std::max(milliseconds(0),
                     std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()));
        if (!wait(POLLIN, left, received.error))
            return received;
        // Room for any packet a server may send, extension fields and all; only the header
        // is read.
        char buffer[1024];
        const ssize_t count = ::recv(fd(), buffer, sizeof buffer, 0);
        if (count < 0) {
            // A datagram reported ready may be gone by the time it is read; the loop goes back to
            // waiting with whatever time remains.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            received.error = WinsockErrorFromErrno(errno);
            return received;
        }
        // A datagram longer than the buffer arrives cut to 1024 bytes; an empty one gives empty
        // bytes with error 0.
        received.bytes = QByteArray(buffer, qsizetype(count));
        return received;
    }
}
