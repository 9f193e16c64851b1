// Loading elements once for the crystal calculations.
#include "crystal/elementcache.h"

#include "element/atomdata.h"

namespace zarvel {

ElementCache::ElementCache(ElementLoader loader) : m_loader(std::move(loader)) {}

ElementCache::ElementCache(const DataFiles& files)
    : m_loader([files](int z) { return NewElement(z, files); }) {}

TElement* ElementCache::get(int z) {
    if (auto it = m_elements.find(z); it != m_elements.end()) return it->second.get();
    std::unique_ptr<TElement> el = m_loader(z);
    if (!el) return nullptr;
    return m_elements.emplace(z, std::move(el)).first->second.get();
}

}  // namespace zarvel
