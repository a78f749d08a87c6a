#pragma once
// Every graphics object lives in one table and is known to callers only by an opaque handle: a
// slot number with a generation count, so that a stale or invented handle finds nothing instead of
// another object.

#include "platform/gdi/GdiTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::gdi {

class GdiObject {
public:
    explicit GdiObject(DWORD type) : m_type(type) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    DWORD Type() const { return m_type; }
    bool IsStock() const { return m_stock; }
    void MarkStock() { m_stock = true; }
    // How many device contexts have the object selected; a selected object may not be deleted.
    // Stock objects are selected from every thread at once.
    int SelectCount() const { return m_selectCount; }
    void AddSelection() { ++m_selectCount; }
    void RemoveSelection() { --m_selectCount; }

private:
    DWORD m_type;
    bool m_stock = false;
    std::atomic<int> m_selectCount{0};
};

class ObjectTable {
public:
    static ObjectTable& Instance();
    ~ObjectTable();

    HGDIOBJ Add(std::unique_ptr<GdiObject> object);
    GdiObject* Find(HGDIOBJ handle) const;
    template <typename T> T* FindAs(HGDIOBJ handle, DWORD type) const {
        GdiObject* object = Find(handle);
        return object && object->Type() == type ? static_cast<T*>(object) : nullptr;
    }
    // Destroys the object; false when the handle is not a live one.
    bool Remove(HGDIOBJ handle);
    HGDIOBJ Stock(int index) const;

private:
    ObjectTable();
    struct Slot {
        std::uint32_t generation = 0;
        std::unique_ptr<GdiObject> object;
    };
    std::size_t SlotIndex(HGDIOBJ handle, std::uint32_t& generation) const;

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::vector<HGDIOBJ> m_stock;
};

} // namespace platform::gdi
