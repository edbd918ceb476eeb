#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// An SNTP server on 127.0.0.1, on a UDP port of its own, that answers each request with the
// datagrams the test's responder returns for it (none: it stays silent). It serves on a
// thread of its own, so a test may block in a client.
class SntpServer
{
public:
    using Responder = std::function<QList<QByteArray>(const QByteArray &request)>;
    explicit SntpServer(Responder responder);
    ~SntpServer();
    SntpServer(const SntpServer &) = delete;
    SntpServer &operator=(const SntpServer &) = delete;

    quint16 port() const { return m_port; }
    int requests() const { return m_requests.load(); } // received so far

private:
    void serve();

    Responder m_responder;
    std::atomic<int> m_requests{0};
    int m_socket = -1;
    int m_wake = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

// A UDP port on 127.0.0.1 where nothing listens: a datagram sent there comes back as "port
// unreachable". Taken from the system as free and let go at once.
quint16 ClosedUdpPort();

// A UDP port on 127.0.0.1 held open and never read: requests sent there go unanswered.
class SilentUdpPort
{
public:
    SilentUdpPort();
    ~SilentUdpPort();
    SilentUdpPort(const SilentUdpPort &) = delete;
    SilentUdpPort &operator=(const SilentUdpPort &) = delete;
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
