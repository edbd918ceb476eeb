#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The pipe's writing end, for the handler; -1 while no watch is on.
std::atomic<int> writeEnd{-1};

extern "C" void onTerminationSignal(int signalNumber)
{
    // Only async-signal-safe calls here. A full pipe means earlier signals still wait to be
    // read, and one is as good as many; errno is the interrupted code's, so it is kept.
    const int savedErrno = errno;
    const int fd = writeEnd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const auto number = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}
} // namespace

TerminationSignals::TerminationSignals(QList<int> signalNumbers, QObject *parent) : QObject(parent)
{
    int ends[2];
    if (writeEnd.load() >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readEnd.reset(ends[0]);
    m_writeEnd.reset(ends[1]);
    writeEnd.store(m_writeEnd.get());

    m_notifier = new QSocketNotifier(m_readEnd.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);

    for (const int signalNumber : signalNumbers) {
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted system calls carry on: the loop learns of the signal through the pipe.
        action.sa_flags = SA_RESTART;
        Previous previous{signalNumber, {}};
        if (::sigaction(signalNumber, &action, &previous.action) == 0)
            m_previous.append(previous);
    }
}

TerminationSignals::~TerminationSignals()
{
    for (const Previous &previous : std::as_const(m_previous))
        ::sigaction(previous.signalNumber, &previous.action, nullptr);
    if (m_notifier)
        writeEnd.store(-1);
}

void TerminationSignals::onReadable()
{
    unsigned char numbers[16];
    ssize_t count;
    while ((count = ::read(m_readEnd.get(), numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            emit received(numbers[i]);
}
