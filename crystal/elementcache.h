// Element data for the crystal calculations, each element loaded once.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "element/datafiles.h"
#include "element/element.h"

namespace zarvel {

/// Loads element `z`: its record and orbitals, or null when the data hold no such element.
using ElementLoader = std::function<std::unique_ptr<TElement>(int z)>;

/// The elements asked for so far, loaded on first use and kept. FPCalc writes its results
/// into them, so one cache serves one thread.
class ElementCache {
  public:
    explicit ElementCache(ElementLoader loader);
    /// Elements read with NewElement from `files`.
    explicit ElementCache(const DataFiles& files);

    /// Element `z`, loaded on first use; null (and asked again next time) when the loader
    /// finds none. Errors of the loader (DataFileError) pass through.
    TElement* get(int z);

  private:
    ElementLoader m_loader;
    std::map<int, std::unique_ptr<TElement>> m_elements;
};

}  // namespace zarvel
