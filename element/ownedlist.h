// The ordered owned list that holds every collection of objects in Zarvel.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zarvel {

/// Base of every list item: destroyed through its base type.
class TObject {
  public:
    virtual ~TObject() = default;
};

/// Ordered list owning its items. Capacity and growth step mirror how each list is sized;
/// items keep their order of appending and are numbered from 0.
template <class T>
class OwnedList {
  public:
    OwnedList(std::size_t capacity, std::size_t step) : m_step(step ? step : 1) {
        m_items.reserve(capacity);
    }

    std::size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* at(std::size_t i) const { return m_items.at(i).get(); }
    T* last() const { return m_items.empty() ? nullptr : m_items.back().get(); }

    /// Appends at the end, growing by the step when full.
    void append(std::unique_ptr<T> item) {
        if (m_items.size() == m_items.capacity()) m_items.reserve(m_items.size() + m_step);
        m_items.push_back(std::move(item));
    }

    /// Takes the item at `i` out of the list; later items move up. The caller gets ownership.
    std::unique_ptr<T> removeAt(std::size_t i) {
        auto item = std::move(m_items.at(i));
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        return item;
    }

    /// First item, front to back, for which `test` is true; null if none.
    T* firstThat(const std::function<bool(const T&)>& test) const {
        for (const auto& item : m_items)
            if (test(*item)) return item.get();
        return nullptr;
    }

    template <class F>
    void forEach(F&& action) const {
        for (const auto& item : m_items) action(*item);
    }

    /// Index of `item` in the list, or -1.
    int indexOf(const T* item) const {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item) return static_cast<int>(i);
        return -1;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    std::vector<std::unique_ptr<T>> m_items;
    std::size_t m_step;
};

}  // namespace zarvel
