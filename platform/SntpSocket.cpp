#include "platform/SntpSocket.h"

#include "base/WinsockErrors.h"
#include "platform/SocketErrors.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using std::chrono::milliseconds;
using std::chrono::steady_clock;

SntpSocket::SntpSocket(quint16 port, TimeProtocolTimeouts timeouts, const CancelSignal *cancel)
    : m_port(port), m_timeouts(timeouts), m_cancel(cancel)
{
}

SntpSocket::~SntpSocket()
{
    close();
}

void SntpSocket::close()
{
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

qint32 SntpSocket::resolve(const QByteArray &hostName)
{
    return ResolveIPv4(hostName, m_timeouts.resolve, m_cancel, m_address);
}

qint32 SntpSocket::open()
{
    close();
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return WinsockErrorFromErrno(errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_port);
    address.sin_addr = m_address;
    // A datagram socket connects at once: it only fixes where datagrams go and come from.
    if (::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        const qint32 error = WinsockErrorFromErrno(errno);
        close();
        return error;
    }
    return 0;
}

qint32 SntpSocket::send(const QByteArray &packet)
{
    if (m_socket < 0)
        return Winsock::NotConnected;
    ssize_t sent;
    do {
        sent = ::send(m_socket, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return WinsockErrorFromErrno(errno);
    if (sent != packet.size())
        return Winsock::MessageSize;
    return 0;
}

SntpSocket::Received SntpSocket::receive(steady_clock::time_point deadline)
{
    Received received;
    if (m_socket < 0) {
        received.error = Winsock::NotConnected;
        return received;
    }
    for (;;) {
        const auto left =
            std::max(milliseconds(0),
                     std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()));
        if (!WaitForSocket(m_socket, POLLIN, left, m_cancel, received.error))
            return received;
        // Room for any packet a server may send, extension fields and all; only the header
        // is read.
        char buffer[1024];
        const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            received.error = WinsockErrorFromErrno(errno);
            return received;
        }
        received.bytes = QByteArray(buffer, qsizetype(count));
        return received;
    }
}
