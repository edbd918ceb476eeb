#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The English long name ICU gives a zone of its database at an instant, in standard or in
// daylight time ("Greenwich Mean Time", "British Summer Time"), read from a table made from
// the system's ICU when the program was built. Nothing when the table cannot say: an id it
// lacks, an instant outside the span over which the zone keeps those names, or a zone
// English has no name for ("Etc/GMT-3"). The caller then asks ICU itself.
std::optional<QString> TabledEnglishZoneName(QByteArrayView id, bool daylight, qint64 msSinceEpoch);
