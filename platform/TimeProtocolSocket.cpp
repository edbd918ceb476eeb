#include "platform/TimeProtocolSocket.h"

#include "base/WinsockErrors.h"
#include "platform/SocketErrors.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

qint32 TimeProtocolSocket::connectToServer()
{
    if (const int error = openAndConnect(SOCK_STREAM))
        return WinsockErrorFromErrno(error);
    qint32 error = 0;
    if (!wait(POLLOUT, timeouts().connect, error)) {
        close();
        return error;
    }
    int socketError = 0;
    socklen_t length = sizeof socketError;
    if (getsockopt(fd(), SOL_SOCKET, SO_ERROR, &socketError, &length) < 0)
        socketError = errno;
    if (socketError != 0) {
        close();
        return WinsockErrorFromErrno(socketError);
    }
    return 0;
}

TimeProtocolSocket::Received TimeProtocolSocket::receive()
{
    Received received;
    if (fd() < 0) {
        received.error = Winsock::NotConnected;
        return received;
    }
    if (!wait(POLLIN, timeouts().receive, received.error))
        return received;
    char buffer[4];
    ssize_t count;
    do {
        count = ::recv(fd(), buffer, sizeof buffer, 0);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        received.error = WinsockErrorFromErrno(errno);
    else
        received.bytes = QByteArray(buffer, qsizetype(count));
    return received;
}
