#pragma once

#include <atomic>

// Stops a running synchronisation from another thread, so that closing the window never
// waits for a slow server. Once raised it stays raised. The exchange's loop asks isRaised()
// between steps; a blocked socket step is woken through the platform's own signal, which
// adds to wake().
class Cancellation
{
public:
    Cancellation() = default;
    virtual ~Cancellation() = default;
    Cancellation(const Cancellation &) = delete;
    Cancellation &operator=(const Cancellation &) = delete;

    void raise()
    {
        m_raised.store(true);
        wake();
    }
    bool isRaised() const { return m_raised.load(); }

protected:
    virtual void wake() {}

private:
    std::atomic<bool> m_raised{false};
};
