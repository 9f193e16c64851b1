// What zarvel-calc --near, --lines and --edges ask for.
#pragma once

#include <string>
#include <vector>

#include "lines/finder.h"

namespace zarvel {

struct LinesQuery {
    double nearKeV = 0;                  ///< --near, keV
    double withinEv = kDefaultWithinEv;  ///< --within, eV
    std::vector<int> elements;           ///< --elements, in the order given; empty: all
    int z = 0;                           ///< the element of --lines or --edges
};

}  // namespace zarvel
