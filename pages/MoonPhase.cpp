#include "pages/MoonPhase.h"

#include "base/CFormat.h"

namespace
{
constexpr qint64 ReferenceNewMoon = 3082158199;
constexpr qint64 SynodicMonth = 2551443;
constexpr qint64 PhaseLength = 318930;
constexpr int LastPhase = 7;
constexpr qint64 SecondsFrom1900To1970 = 2208988800;
} // namespace

qint64 MoonCyclePosition(quint32 secondsSince1900)
{
    const qint64 remainder = (qint64(secondsSince1900) - ReferenceNewMoon) % SynodicMonth;
    return remainder < 0 ? remainder + SynodicMonth : remainder;
}

int MoonPhaseIndex(quint32 secondsSince1900)
{
    const qint64 phase = MoonCyclePosition(secondsSince1900) / PhaseLength;
    return int(qMin<qint64>(phase, LastPhase));
}

QString MoonPictureName(int index)
{
    return cformat("MOON%d.bmp", index);
}

quint32 SecondsSince1900(const QDateTime &utc)
{
    return quint32(utc.toSecsSinceEpoch() + SecondsFrom1900To1970);
}
