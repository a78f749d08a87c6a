#pragma once
// CGdiObject: the framework's owner of one graphics object handle, and the handle maps that turn
// a bare handle back into a wrapper object.

#include "platform/base/Object.h"
#include "platform/gdi/Gdi.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform::gdi {

// Frees the wrappers FromHandle made on this thread; the objects behind them stay alive. Pointers
// returned by FromHandle are valid until then, so callers must not keep them.
void DeleteTempGdiObjects();

// Handle to wrapper lookup. A wrapper that created or attached a handle is its permanent owner,
// known to every thread; any other handle gets a temporary wrapper of the calling thread that
// never deletes the object.
template <typename Wrapper, typename Handle, Handle Wrapper::*Member> class HandleMap {
public:
    using Factory = std::unique_ptr<Wrapper> (*)(Handle);

    Wrapper* FromHandle(Handle handle, Factory make) {
        if (!handle)
            return nullptr;
        if (Wrapper* owner = FromHandlePermanent(handle))
            return owner;
        auto& temps = Temporaries().wrappers;
        auto found = temps.find(handle);
        if (found != temps.end())
            return found->second.get();
        std::unique_ptr<Wrapper> wrapper = make(handle);
        wrapper.get()->*Member = handle;
        return temps.emplace(handle, std::move(wrapper)).first->second.get();
    }
    Wrapper* FromHandlePermanent(Handle handle) {
        std::lock_guard lock(m_mutex);
        auto found = m_permanent.find(handle);
        return found == m_permanent.end() ? nullptr : found->second;
    }
    // Stock objects have many owners; the first one stays the one FromHandle finds.
    void AddPermanent(Handle handle, Wrapper* owner) {
        std::lock_guard lock(m_mutex);
        m_permanent.emplace(handle, owner);
    }
    void RemovePermanent(Handle handle, Wrapper* owner) {
        std::lock_guard lock(m_mutex);
        auto found = m_permanent.find(handle);
        if (found != m_permanent.end() && found->second == owner)
            m_permanent.erase(found);
    }
    void DeleteTemporaries() { Temporaries().Clear(); }

private:
    struct TempTable {
        std::unordered_map<Handle, std::unique_ptr<Wrapper>> wrappers;
        ~TempTable() { Clear(); }
        void Clear() {
            // The wrappers only borrowed their handles: let go before they are destroyed.
            for (auto& entry : wrappers)
                entry.second.get()->*Member = nullptr;
            wrappers.clear();
        }
    };
    static TempTable& Temporaries() {
        thread_local TempTable table;
        return table;
    }

    std::mutex m_mutex;
    std::unordered_map<Handle, Wrapper*> m_permanent;
};

} // namespace platform::gdi

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // The owner of the handle, or a temporary wrapper of the class that matches its object type.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // FALSE for a null handle, or while this wrapper still holds one.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    // Palettes are not realized on this raster, so there is nothing to undo.
    BOOL UnrealizeObject() { return TRUE; }

    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }

    BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }

    HGDIOBJ m_hObject = nullptr;

protected:
    // Takes a handle a Create function just made; a null one means the creation failed.
    BOOL AttachNew(HGDIOBJ hObject);
};

namespace platform::gdi {

// The handle of a wrapper the caller may leave out, as the type the free function takes.
template <typename Handle = HGDIOBJ> Handle HandleOf(const CGdiObject* object) {
    return object ? static_cast<Handle>(object->m_hObject) : nullptr;
}

} // namespace platform::gdi
