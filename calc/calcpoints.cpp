// The points of a zarvel-calc run, each made from its list, range or grid when asked for.
#include "calc/calcpoints.h"

#include <algorithm>
#include <utility>

#include "calc/pointlists.h"
#include "dispersion/constants.h"
#include "dispersion/wavegrid.h"

namespace zarvel {

double CalcPoints::Segment::value(std::size_t i) const {
    switch (kind) {
        case Kind::List:
            return values[i];
        case Kind::Range:
            return range[i];
        case Kind::File: {
            double v;
            file->read(i, 1, &v);
            return v;
        }
        case Kind::Grid:
            break;
    }
    return gridWavelength(static_cast<int>(i));
}

void CalcPoints::add(Segment s) {
    if (s.count == 0) return;
    s.start = m_size;
    m_size += s.count;
    m_segments.push_back(std::move(s));
}

void CalcPoints::addList(std::vector<double> values, bool energy) {
    const std::size_t n = values.size();
    add({Kind::List, energy, 0, n, std::move(values), {}, {}});
}

void CalcPoints::addRange(const RangePoints& range, bool energy) {
    add({Kind::Range, energy, 0, range.count, {}, range, {}});
}

void CalcPoints::addFile(std::shared_ptr<const NumberFile> file, bool energy) {
    const std::size_t n = file->size();
    add({Kind::File, energy, 0, n, {}, {}, std::move(file)});
}

void CalcPoints::addGrid() {
    add({Kind::Grid, false, 0, static_cast<std::size_t>(kGridPoints), {}, {}, {}});
}

CalcPoint CalcPoints::operator[](std::size_t i) const {
    CalcPoint p;
    fill(i, 1, &p.wavelength, &p.kev, &p.energyGiven);
    return p;
}

void CalcPoints::fill(std::size_t first, std::size_t count, double* wavelength, double* kev,
                      bool* energyGiven) const {
    // The segment holding `first`: the last one that starts at or before it.
    auto s = std::upper_bound(m_segments.begin(), m_segments.end(), first,
                              [](std::size_t p, const Segment& seg) { return p < seg.start; });
    --s;
    std::vector<double> fromFile;  // a file's run of points, read at once
    std::size_t fileFirst = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t p = first + k;
        while (p >= s->start + s->count) ++s;
        double x;
        if (s->kind == Kind::File) {
            if (fromFile.empty() || p - s->start < fileFirst ||
                p - s->start >= fileFirst + fromFile.size()) {
                fileFirst = p - s->start;
                fromFile.resize(std::min(count - k, s->count - fileFirst));
                s->file->read(fileFirst, fromFile.size(), fromFile.data());
            }
            x = fromFile[p - s->start - fileFirst];
        } else {
            x = s->value(p - s->start);
        }
        // As the points were always converted: the given quantity as it stands, the other
        // one h·c over it.
        if (wavelength) wavelength[k] = s->energy ? xkev / x : x;
        if (kev) kev[k] = s->energy ? x : xkev / x;
        if (energyGiven) energyGiven[k] = s->energy;
    }
}

}  // namespace zarvel
