#include "coastlines.h"

#include <netcdf.h>

#include <QHash>
#include <QPointF>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

class NcFile
{
public:
    explicit NcFile(const QString &path)
    {
        if (nc_open(path.toLocal8Bit().constData(), NC_NOWRITE, &m_id) != NC_NOERR)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~NcFile() { nc_close(m_id); }
    NcFile(const NcFile &) = delete;
    NcFile &operator=(const NcFile &) = delete;

    template<typename T>
    std::vector<T> read(const char *name) const
    {
        int var = 0;
        if (nc_inq_varid(m_id, name, &var) != NC_NOERR)
            throw std::runtime_error(std::string("no variable ") + name);
        int dim = 0;
        size_t len = 0;
        nc_inq_vardimid(m_id, var, &dim);
        nc_inq_dimlen(m_id, dim, &len);
        std::vector<T> values(len);
        int status = NC_NOERR;
        if constexpr (std::is_same_v<T, int>)
            status = nc_get_var_int(m_id, var, values.data());
        else if constexpr (std::is_same_v<T, short>)
            status = nc_get_var_short(m_id, var, values.data());
        else
            static_assert(sizeof(T) == 0, "unsupported type");
        if (status != NC_NOERR)
            throw std::runtime_error(std::string("cannot read ") + name);
        return values;
    }

    int scalar(const char *name) const { return read<int>(name).at(0); }

private:
    int m_id = -1;
};

struct Piece {
    QPolygonF points; // longitudes 0..360 as stored
    bool used = false;
};

// Bin edges are shared exactly by the two pieces that meet there, so a
// coarse key finds the partner without any searching.
qint64 endKey(QPointF p)
{
    double lon = std::fmod(p.x() + 720.0, 360.0);
    if (lon > 359.999)
        lon = 0.0;
    const auto qx = qint64(std::llround(lon * 1000.0));
    const auto qy = qint64(std::llround((p.y() + 90.0) * 1000.0));
    return qx * 1000000 + qy;
}

// Shifts a piece by whole turns so that it starts where the ring so far ends.
void appendUnwrapped(QPolygonF &ring, const QPolygonF &piece)
{
    double shift = 0.0;
    if (!ring.isEmpty())
        shift = 360.0 * std::round((ring.last().x() - piece.first().x()) / 360.0);
    for (qsizetype i = ring.isEmpty() ? 0 : 1; i < piece.size(); ++i)
        ring.append(QPointF(piece[i].x() + shift, piece[i].y()));
}

QList<QPolygonF> assemble(std::vector<Piece> &pieces)
{
    std::multimap<qint64, size_t> byStart;
    for (size_t i = 0; i < pieces.size(); ++i)
        byStart.emplace(endKey(pieces[i].points.first()), i);

    QList<QPolygonF> rings;
    for (size_t first = 0; first < pieces.size(); ++first) {
        if (pieces[first].used)
            continue;
        QPolygonF ring;
        size_t current = first;
        for (;;) {
            pieces[current].used = true;
            appendUnwrapped(ring, pieces[current].points);
            const qint64 key = endKey(ring.last());
            if (key == endKey(ring.first()))
                break;
            bool found = false;
            auto [lo, hi] = byStart.equal_range(key);
            for (auto it = lo; it != hi; ++it) {
                if (!pieces[it->second].used) {
                    current = it->second;
                    found = true;
                    break;
                }
            }
            if (!found)
                break;
        }
        // A ring that goes once around the globe (Antarctica) closes over
        // the pole instead of on itself.
        const double turn = ring.last().x() - ring.first().x();
        if (std::abs(turn) > 180.0) {
            const double pole = ring.first().y() < 0 ? -90.0 : 90.0;
            ring.append(QPointF(ring.last().x(), pole));
            ring.append(QPointF(ring.first().x(), pole));
        }
        rings.append(ring);
    }
    return rings;
}

} // namespace

QList<Shoreline> readShorelines(const QString &binnedFile)
{
    const NcFile nc(binnedFile);
    const double binSize = nc.scalar("Bin_size_in_minutes") / 60.0;
    const int binsAcross = nc.scalar("N_bins_in_360_longitude_range");
    const auto firstSegment = nc.read<int>("Id_of_first_segment_in_a_bin");
    const auto segmentCount = nc.read<short>("N_segments_in_a_bin");
    const auto segmentInfo = nc.read<int>("Embedded_npts_levels_exit_entry_for_a_segment");
    const auto firstPoint = nc.read<int>("Id_of_first_point_in_a_segment");
    const auto polygonId = nc.read<int>("Id_of_GSHHS_ID");
    const auto dx = nc.read<short>("Relative_longitude_from_SW_corner_of_bin");
    const auto dy = nc.read<short>("Relative_latitude_from_SW_corner_of_bin");
    const double step = binSize / 65535.0;

    // Pieces of the same shoreline, grouped by its GSHHG id.
    std::map<int, std::vector<Piece>> byPolygon;
    std::map<int, int> levelOf;
    for (size_t bin = 0; bin < firstSegment.size(); ++bin) {
        const double lonWest = double(bin % size_t(binsAcross)) * binSize;
        const double latSouth = 90.0 - double(bin / size_t(binsAcross) + 1) * binSize;
        for (int k = 0; k < segmentCount[bin]; ++k) {
            const size_t s = size_t(firstSegment[bin] + k);
            const int info = segmentInfo[s];
            const int count = info >> 9;
            const int level = (info >> 6) & 7;
            // Antarctica comes twice, as ice front (5) and as grounding
            // line (6); the ice front is the outline a map reader expects.
            if (level == 6 || count < 2)
                continue;
            Piece piece;
            piece.points.reserve(count);
            for (int p = 0; p < count; ++p) {
                const size_t i = size_t(firstPoint[s] + p);
                piece.points.append(QPointF(lonWest + quint16(dx[i]) * step,
                                            latSouth + quint16(dy[i]) * step));
            }
            byPolygon[polygonId[s]].push_back(std::move(piece));
            levelOf[polygonId[s]] = level == 5 ? 1 : level;
        }
    }

    QList<Shoreline> shorelines;
    for (auto &[id, pieces] : byPolygon) {
        for (QPolygonF &ring : assemble(pieces))
            shorelines.append(Shoreline{levelOf[id], std::move(ring)});
    }
    return shorelines;
}
