#include "platform/PrefetchedZoneSource.h"

#include <utility>

PrefetchedZoneSource::PrefetchedZoneSource(std::unique_ptr<ZoneSource> source)
    : m_source(std::move(source))
{
    const ZoneSource *reader = m_source.get();
    m_reading = std::async(std::launch::async, [reader] {
        Prefetch prefetch;
        try {
            prefetch.keyNames = reader->keyNames();
        } catch (...) {
            prefetch.keyNamesFailure = std::current_exception();
            return prefetch;
        }
        for (const QString &keyName : std::as_const(prefetch.keyNames)) {
            try {
                prefetch.records.insert(keyName, reader->read(keyName));
            } catch (...) {
                prefetch.records.insert(keyName, std::current_exception());
            }
        }
        return prefetch;
    });
}

PrefetchedZoneSource::~PrefetchedZoneSource()
{
    // The thread reads through m_source: it must be done before the source goes.
    if (m_reading.valid())
        m_reading.wait();
}

PrefetchedZoneSource::Prefetch &PrefetchedZoneSource::prefetched() const
{
    if (!m_prefetch)
        m_prefetch = m_reading.get();
    return *m_prefetch;
}

QStringList PrefetchedZoneSource::keyNames() const
{
    Prefetch &prefetch = prefetched();
    if (m_keyNamesServed)
        return m_source->keyNames();
    m_keyNamesServed = true;
    if (prefetch.keyNamesFailure)
        std::rethrow_exception(prefetch.keyNamesFailure);
    return std::exchange(prefetch.keyNames, {}); // served once: not kept beside the caller's
}

ZoneRecord PrefetchedZoneSource::read(const QString &keyName) const
{
    Prefetch &prefetch = prefetched();
    const auto found = prefetch.records.constFind(keyName);
    if (found == prefetch.records.constEnd())
        return m_source->read(keyName);
    const std::variant<ZoneRecord, std::exception_ptr> result = *found;
    prefetch.records.erase(found);
    // A hash keeps its table when emptied one by one: the last record read lets it go.
    if (prefetch.records.isEmpty())
        prefetch.records = {};
    if (const auto *failure = std::get_if<std::exception_ptr>(&result))
        std::rethrow_exception(*failure);
    return std::get<ZoneRecord>(result);
}
