#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <mutex>
#include <optional>

// What a Kiss-o'-Death reply asks of us, and the memory of it for the rest of the run.
//
// "DENY" and "RSTR" say the server will not serve us: it is not asked again until Meridane
// starts afresh. "RATE" says we asked too often: the server is left alone for the interval
// its reply names (2^poll seconds), never less than MinimumRateHold, so that a server that
// names no interval is not asked again at once, nor more than MaximumRateHold, so that a
// damaged field cannot silence a server for weeks. Any other code refuses this request only.

inline constexpr qint64 MinimumRateHoldMs = 64 * 1000;          // ntpd's shortest poll
inline constexpr qint64 MaximumRateHoldMs = (qint64(1) << 17) * 1000; // its longest: 36 h

enum class KissAdvice {
    TryLater,   // this request is refused; the next may be answered
    BackOff,    // RATE: not before the hold is over
    StopAsking, // DENY, RSTR: not again this run
};
KissAdvice AdviceForKiss(const QString &code);

// How long a RATE kiss with this poll exponent holds the server off.
qint64 RateHoldMs(int pollExponent);

// Servers that sent a Kiss-o'-Death, by host name as the list gives it (without regard to
// case). Times are readings of the PC's millisecond counter (TimeSource::tickCount), which
// wraps: a hold is measured from the reading it began at. Safe to use from any thread.
class KissMemory
{
public:
    struct Hold {
        QString code;          // the kiss code that began it
        bool forRun = false;   // DENY or RSTR
        qint64 leftMs = 0;     // RATE: how much longer the server is left alone
    };

    // Remembers a kiss; codes that only refuse one request leave nothing behind.
    void remember(const QString &host, const QString &code, int pollExponent, quint32 nowTicks);
    // Whether the server is still held off at this moment, and why.
    std::optional<Hold> held(const QString &host, quint32 nowTicks) const;

private:
    struct Entry {
        QString code;
        bool forRun = false;
        quint32 since = 0;
        qint64 holdMs = 0;
    };
    mutable std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
};
