#include "nettime/KissOfDeath.h"

namespace {
QString key(const QString &host)
{
    return host.toCaseFolded();
}
} // namespace

KissAdvice AdviceForKiss(const QString &code)
{
    if (code == QLatin1String("DENY") || code == QLatin1String("RSTR"))
        return KissAdvice::StopAsking;
    if (code == QLatin1String("RATE"))
        return KissAdvice::BackOff;
    return KissAdvice::TryLater;
}

qint64 RateHoldMs(int pollExponent)
{
    // 2^6 s is the minimum anyway, and above 2^17 s the maximum: no shift ever overflows.
    if (pollExponent <= 6)
        return MinimumRateHoldMs;
    if (pollExponent >= 17)
        return MaximumRateHoldMs;
    return (qint64(1) << pollExponent) * 1000;
}

void KissMemory::remember(const QString &host, const QString &code, int pollExponent,
                          quint32 nowTicks)
{
    const KissAdvice advice = AdviceForKiss(code);
    if (advice == KissAdvice::TryLater)
        return;
    Entry entry{code, advice == KissAdvice::StopAsking, nowTicks,
                advice == KissAdvice::BackOff ? RateHoldMs(pollExponent) : 0};
    std::lock_guard lock(m_mutex);
    // A later RATE never lifts a DENY the server gave before.
    const auto previous = m_entries.constFind(key(host));
    if (previous != m_entries.constEnd() && previous->forRun && !entry.forRun)
        return;
    m_entries.insert(key(host), entry);
}

std::optional<KissMemory::Hold> KissMemory::held(const QString &host, quint32 nowTicks) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(host));
    if (found == m_entries.constEnd())
        return std::nullopt;
    if (found->forRun)
        return Hold{found->code, true, 0};
    const qint64 elapsed = qint64(quint32(nowTicks - found->since));
    if (elapsed >= found->holdMs)
        return std::nullopt;
    return Hold{found->code, false, found->holdMs - elapsed};
}
