#pragma once

#include "base/ZoneSource.h"

#include <QHash>
#include <exception>
#include <future>
#include <memory>
#include <variant>

// Reads a whole zone database on a thread of its own from the moment it is made, so the
// few hundred zone files are read while the program builds its windows, not after. The first
// keyNames() and the first read() of each key wait for that reading and are answered from it
// (a record that failed to read fails then, as it would have); later calls go to the
// database again, so a reload sees what the database holds by then.
class PrefetchedZoneSource final : public ZoneSource
{
public:
    explicit PrefetchedZoneSource(std::unique_ptr<ZoneSource> source);
    ~PrefetchedZoneSource() override;

    QStringList keyNames() const override;
    ZoneRecord read(const QString &keyName) const override;
    bool keysAreZoneIds() const override { return m_source->keysAreZoneIds(); }

private:
    struct Prefetch {
        std::exception_ptr keyNamesFailure;
        QStringList keyNames;
        QHash<QString, std::variant<ZoneRecord, std::exception_ptr>> records;
    };
    Prefetch &prefetched() const;

    std::unique_ptr<ZoneSource> m_source;
    mutable std::future<Prefetch> m_reading;
    mutable std::optional<Prefetch> m_prefetch;
    mutable bool m_keyNamesServed = false;
};
