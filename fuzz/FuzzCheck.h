#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A property every input must keep. A broken one aborts, which libFuzzer reports as a crash
// and saves the input that caused it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__,          \
                         #condition);                                                          \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// Takes fixed-size values off the front of the input; past its end every value is zero.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size))
    {
    }

    template <typename T> T take()
    {
        T value{};
        const qsizetype n = qMin<qsizetype>(sizeof(T), m_bytes.size());
        std::memcpy(&value, m_bytes.data(), size_t(n));
        m_bytes = m_bytes.sliced(n);
        return value;
    }
    QByteArrayView take(qsizetype size)
    {
        const QByteArrayView part = m_bytes.first(qMin(size, m_bytes.size()));
        m_bytes = m_bytes.sliced(part.size());
        return part;
    }
    QByteArrayView rest() const { return m_bytes; }

private:
    QByteArrayView m_bytes;
};
