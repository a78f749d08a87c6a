#pragma once
// QXVPointerView: what a vector of unique_ptr holds, seen as plain pointers. A class that owns a
// list of objects hands this view to the code that walks, counts and reads them, so that code can
// neither take nor drop an object: only the owner's own operations change who holds what. The view
// reads the vector as it is at each step; it stays valid while its owner lives.

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

template <class T> class QXVPointerView {
public:
    using Owned = std::vector<std::unique_ptr<T>>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(typename Owned::const_iterator it) : m_it(it) {}
        T* operator*() const { return m_it->get(); }
        Iterator& operator++() {
            ++m_it;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_it;
            return before;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        typename Owned::const_iterator m_it;
    };

    explicit QXVPointerView(const Owned& owned) : m_pOwned(&owned) {}

    Iterator begin() const { return Iterator(m_pOwned->begin()); }
    Iterator end() const { return Iterator(m_pOwned->end()); }
    std::size_t size() const { return m_pOwned->size(); }
    bool empty() const { return m_pOwned->empty(); }
    T* operator[](std::size_t i) const { return (*m_pOwned)[i].get(); }
    T* front() const { return m_pOwned->front().get(); }
    T* back() const { return m_pOwned->back().get(); }

private:
    const Owned* m_pOwned;
};
