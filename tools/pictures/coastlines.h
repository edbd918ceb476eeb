#pragma once

#include <QList>
#include <QPolygonF>
#include <QString>

// One closed shoreline from GSHHG, longitudes unwrapped so that the ring is
// continuous (it may run past 180° or below -180°; whoever draws it repeats
// it one turn east and west).
struct Shoreline {
    // 1 land, 2 lake, 3 island in a lake, 4 pond on such an island.
    // Antarctica's ice front is reported as land.
    int level = 1;
    QPolygonF lonLat;
};

// Reads a GSHHG "binned" netCDF file as shipped in Debian's gmt-gshhg
// packages and puts its per-bin pieces back together into whole shorelines.
// Throws std::runtime_error when the file is missing or not of that kind.
QList<Shoreline> readShorelines(const QString &binnedFile);
