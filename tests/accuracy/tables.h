// The committed reference tables of data/reference, and the statistics the checks take.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zarvel::test {

inline const std::filesystem::path kDataDir{ZARVEL_DATA_DIR};

/// A tab-separated table with a header line: column name -> values ("nan" reads as NaN).
inline std::map<std::string, std::vector<double>> readTsv(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open table " + path.string());
    std::string line;
    std::getline(in, line);
    std::vector<std::string> head;
    std::istringstream hs(line);
    for (std::string h; std::getline(hs, h, '\t');) head.push_back(h);
    std::map<std::string, std::vector<double>> cols;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string cell;
        for (const auto& h : head) {
            std::getline(ls, cell, '\t');
            cols[h].push_back(std::stod(cell));
        }
    }
    return cols;
}

/// A table of data/reference by its file name.
inline std::map<std::string, std::vector<double>> readReference(const std::string& name) {
    return readTsv(kDataDir / "reference" / name);
}

/// Median and 95th percentile (linear between order statistics) of |x|.
inline std::pair<double, double> medianP95(std::vector<double> x) {
    for (double& v : x) v = std::fabs(v);
    std::sort(x.begin(), x.end());
    auto at = [&](double q) {
        const double pos = q * static_cast<double>(x.size() - 1);
        const auto lo = static_cast<size_t>(std::floor(pos));
        const size_t hi = std::min(lo + 1, x.size() - 1);
        return x[lo] + (pos - static_cast<double>(lo)) * (x[hi] - x[lo]);
    };
    return {at(0.5), at(0.95)};
}

}  // namespace zarvel::test
