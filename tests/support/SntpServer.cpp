#include "SntpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int boundUdpSocket(quint16 &port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a UDP socket on 127.0.0.1");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}
} // namespace

SntpServer::SntpServer(Responder responder) : m_responder(std::move(responder))
{
    m_socket = boundUdpSocket(m_port);
    m_wake = eventfd(0, EFD_CLOEXEC);
    m_thread = std::thread([this] { serve(); });
}

SntpServer::~SntpServer()
{
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
    m_thread.join();
    close(m_wake);
    close(m_socket);
}

void SntpServer::serve()
{
    for (;;) {
        pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents != 0)
            return;
        char buffer[1024];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t count = recvfrom(m_socket, buffer, sizeof buffer, 0,
                                       reinterpret_cast<sockaddr *>(&from), &length);
        if (count < 0)
            continue;
        m_requests.fetch_add(1);
        for (const QByteArray &reply : m_responder(QByteArray(buffer, qsizetype(count))))
            sendto(m_socket, reply.constData(), size_t(reply.size()), 0,
                   reinterpret_cast<const sockaddr *>(&from), length);
    }
}

quint16 ClosedUdpPort()
{
    quint16 port = 0;
    close(boundUdpSocket(port));
    return port;
}

SilentUdpPort::SilentUdpPort()
{
    m_fd = boundUdpSocket(m_port);
}

SilentUdpPort::~SilentUdpPort()
{
    close(m_fd);
}
