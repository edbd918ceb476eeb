#include "timezones/ZoneFinder.h"

#include "base/TimeSource.h"
#include "timezones/ZoneCatalogue.h"
#include "timezones/ZoneListModel.h"
#include "timezones/ZoneOffsetText.h"

#include <QAbstractItemModel>

TZoneFinder::TZoneFinder(const QAbstractItemModel &items, const TZoneCatalogue &catalogue,
                         QObject *parent)
    : QObject(parent), m_items(items), m_catalogue(catalogue)
{
    // New items (the zones loaded again) need a new index; the names read stay.
    const auto stale = [this] { m_indexBuilt = false; };
    connect(&items, &QAbstractItemModel::modelReset, this, stale);
    connect(&items, &QAbstractItemModel::rowsInserted, this, stale);
    connect(&items, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(&items, &QAbstractItemModel::dataChanged, this, stale);
}

void TZoneFinder::SetNameSource(const ZoneNameSource *names)
{
    m_names = names;
    m_namesLoaded = false;
    m_aliases.clear();
    m_indexBuilt = false;
}

void TZoneFinder::buildIndex()
{
    QList<SearchZone> zones;
    m_zones.clear();
    for (int row = 0; row < m_items.rowCount(); ++row) {
        const QModelIndex index = m_items.index(row, 0);
        const QString id = index.data(TZoneListModel::KeyRole).toString();
        zones.append({index.data(Qt::DisplayRole).toString(), id});
        // Qt keeps each zone's parsed data once per process, so this reads no file twice.
        m_zones.push_back(id.isEmpty() ? QTimeZone() : QTimeZone(id.toUtf8()));
    }
    m_search.SetZones(zones);
    m_search.AddAliases(m_aliases);
    m_indexBuilt = true;
}

void TZoneFinder::loadNames()
{
    m_namesLoaded = true;
    if (!m_names)
        return;
    QStringList ids;
    for (int row = 0; row < m_items.rowCount(); ++row)
        ids << m_items.index(row, 0).data(TZoneListModel::KeyRole).toString();
    m_aliases = m_names->aliases(ids);
    m_search.AddAliases(m_aliases);
}

QList<TZoneFinder::Entry> TZoneFinder::Find(const QString &query)
{
    if (!m_indexBuilt)
        buildIndex();
    // One reading for every result, so they all tell the same instant.
    std::optional<ClockReading> now;
    if (m_clock)
        now = m_clock->now();
    QList<Entry> entries;
    if (FoldForSearch(query).isEmpty()) {
        for (int row = 0; row < m_search.zoneCount(); ++row)
            entries.append(entryOf(row, {}, now));
        return entries;
    }
    if (!m_namesLoaded)
        loadNames();
    for (const ZoneMatch &match : m_search.Find(query))
        entries.append(entryOf(match.row, match.foundBy, now));
    return entries;
}

TZoneFinder::Entry TZoneFinder::entryOf(int row, const QString &foundBy,
                                        const std::optional<ClockReading> &now) const
{
    const QModelIndex index = m_items.index(row, 0);
    Entry entry{row, index.data(Qt::DisplayRole).toString(), foundBy, {}};
    if (now) {
        bool isEntry = false;
        const int at = index.data(TZoneListModel::EntryRole).toInt(&isEntry);
        const int offset =
            ZoneOffsetAt(m_zones[size_t(row)], isEntry ? m_catalogue.find(at) : nullptr, *now);
        entry.offsets = ZoneOffsetsText(offset, *now);
    }
    return entry;
}
