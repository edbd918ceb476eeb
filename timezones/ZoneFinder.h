#pragma once

#include "base/TimeSource.h"
#include "timezones/ZoneSearch.h"

#include <QObject>
#include <QTimeZone>
#include <optional>
#include <vector>

class QAbstractItemModel;
class TZoneCatalogue;
class ZoneNameSource;

// The search behind the six zone lists, which share it as they share their items. It keeps
// the folded names and the zones' tz data from the first time it is used until the items
// change, and reads the other names (cities, countries, ...) once, at the first search
// that has letters in it, so neither costs the program's start anything.
class TZoneFinder : public QObject
{
    Q_OBJECT
public:
    // `items` is the lists' model (TZoneListModel); its entries are found in `catalogue`.
    TZoneFinder(const QAbstractItemModel &items, const TZoneCatalogue &catalogue,
                QObject *parent = nullptr);

    // The clock the offsets are read at, and where the other names come from; without a
    // clock no offsets are shown, without a source the zones' own names are searched.
    void SetClock(const TimeSource *clock) { m_clock = clock; }
    void SetNameSource(const ZoneNameSource *names);

    struct Entry {
        int row = -1;      // in the lists
        QString text;      // the item's text
        QString foundBy;   // the other name it was found by, if any
        QString offsets;   // "UTC+5:30, local +4:30, next day", as of the call
    };
    // The zones a query finds, best first; an empty query (or one without letters or
    // digits) lists every zone in list order.
    QList<Entry> Find(const QString &query);

    // Whether the other names have been read.
    bool namesLoaded() const { return m_namesLoaded; }

private:
    void buildIndex();
    void loadNames();
    Entry entryOf(int row, const QString &foundBy, const std::optional<ClockReading> &now) const;

    const QAbstractItemModel &m_items;
    const TZoneCatalogue &m_catalogue;
    const TimeSource *m_clock = nullptr;
    const ZoneNameSource *m_names = nullptr;
    bool m_indexBuilt = false;
    bool m_namesLoaded = false;
    QList<ZoneAlias> m_aliases; // kept for a rebuilt index: the names outlive the items
    TZoneSearch m_search;
    std::vector<QTimeZone> m_zones; // per row
};
