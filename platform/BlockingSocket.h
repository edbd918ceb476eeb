#pragma once

#include "base/Cancellation.h"
#include "platform/Descriptor.h"

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <netinet/in.h>

// What every socket that asks a server for the time shares: the time-outs of its blocking
// steps, a cancel signal that wakes them, the lookup of the host's IPv4 address, the wait
// on a descriptor, and the descriptor itself. Every step returns 0 or a Windows Sockets
// error number: a step that times out gives 10060 ("conn timed out"), a cancelled one
// 10004 ("blocking call canceled").

// How long each blocking step of an exchange may take before it counts as timed out.
struct SocketTimeouts {
    std::chrono::milliseconds resolve{10000};
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds receive{10000};
};

// A Cancellation that also wakes a socket step blocked in WaitForSocket.
class CancelSignal final : public Cancellation
{
public:
    CancelSignal();
    ~CancelSignal() override;

    int fd() const { return m_fd.get(); } // readable once raised

private:
    void wake() override;

    Descriptor m_fd;
};

// The host's first IPv4 address, or a Windows Sockets error number: 11004 and its kin when
// the name does not resolve, 11002 ("try again") when the resolver takes longer than
// `timeout`, 10004 when cancelled. A dotted address is taken as it stands; the empty name
// finds no host.
qint32 ResolveIPv4(const QByteArray &hostName, std::chrono::milliseconds timeout,
                   const CancelSignal *cancel, in_addr &address);

// Waits until the socket is ready for `events`: false with 10060 on the time-out, 10004
// when cancelled.
bool WaitForSocket(int fd, short events, std::chrono::milliseconds timeout,
                   const CancelSignal *cancel, qint32 &error);

// One non-blocking IPv4 socket to one port of a host, owned from the connect to the close.
// The protocols' sockets build on it.
class BlockingSocket
{
public:
    BlockingSocket(quint16 port, SocketTimeouts timeouts, const CancelSignal *cancel);
    ~BlockingSocket();
    BlockingSocket(const BlockingSocket &) = delete;
    BlockingSocket &operator=(const BlockingSocket &) = delete;

    // The name as it stands, however long; the empty name finds no host.
    qint32 resolve(const QByteArray &hostName);
    void close();

protected:
    // A new socket of `type` (SOCK_STREAM, SOCK_DGRAM), its connect to the resolved address
    // and port begun: 0 when it connected or goes on connecting in the background, else
    // the system's error number, the socket closed again.
    int openAndConnect(int type);
    bool wait(short events, std::chrono::milliseconds timeout, qint32 &error) const;

    int fd() const { return m_fd.get(); }
    quint16 port() const { return m_port; }
    const SocketTimeouts &timeouts() const { return m_timeouts; }

private:
    quint16 m_port;
    SocketTimeouts m_timeouts;
    const CancelSignal *m_cancel;
    in_addr m_address{};
    Descriptor m_fd;
};
