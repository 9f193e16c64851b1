// The points of a zarvel-calc run, kept as given (lists, ranges, the grid) and made on demand.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zarvel {

class NumberFile;

/// One point: its wavelength (Å) and energy (keV), and whether it was given as an energy
/// (the other one is h·c over it).
struct CalcPoint {
    double wavelength = 0, kev = 0;
    bool energyGiven = false;
};

/// FROM + i·STEP for i < count; the last point is `last` (a range's TO where rounding put
/// the last step within its tolerance, else FROM + (count-1)·STEP).
struct RangePoints {
    double from = 0, step = 0;
    std::size_t count = 0;
    double last = 0;
    double operator[](std::size_t i) const {
        return i + 1 == count ? last : from + static_cast<double>(i) * step;
    }
};

/// The points of a run in the order asked for: lists of values, ranges and the grid, each
/// kept as given, so that a range or the grid of any length costs no memory per point and
/// every task makes its own points.
class CalcPoints {
  public:
    /// Appends values as energies (keV) or wavelengths (Å).
    void addList(std::vector<double> values, bool energy);
    void addRange(const RangePoints& range, bool energy);
    /// Every number of a file that is read again where its points are needed.
    void addFile(std::shared_ptr<const NumberFile> file, bool energy);
    /// The window's 541 wavelengths (wavegrid.h).
    void addGrid();

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CalcPoint operator[](std::size_t i) const;
    /// Points [first, first + count) into the three arrays (each null or of `count` values).
    void fill(std::size_t first, std::size_t count, double* wavelength, double* kev,
              bool* energyGiven = nullptr) const;

  private:
    enum class Kind { List, Range, Grid, File };
    struct Segment {
        Kind kind;
        bool energy;
        std::size_t start, count;  ///< first point in the run, points
        std::vector<double> values;
        RangePoints range;
        std::shared_ptr<const NumberFile> file;
        double value(std::size_t i) const;
    };
    void add(Segment s);
    std::vector<Segment> m_segments;
    std::size_t m_size = 0;
};

}  // namespace zarvel
