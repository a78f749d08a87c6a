/*
 * Keeps events as objects in the handle table: creating or opening one returns a handle, and
 * setting or resetting one finds the object by handle and changes its state through the wait
 * machinery. Named events also go through one process-wide map, whose mutex is held from the name
 * lookup until the new handle is inserted.
 */
#include "platform/kernel/Event.h"

#include "platform/kernel/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Wait.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::kernel {
namespace {

class EventObject : public KernelObject, public Waitable {
public:
    EventObject(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}

    bool IsSignalled() const override { return m_signalled; }
    // A satisfied wait uses up an auto-reset event's signal, while a manual-reset event stays
    // signalled until it is reset. This writes m_signalled without locking, so the caller must
    // hold the wait lock.
    void Acquire() override {
        if (!m_manualReset) {
            m_signalled = false;
        }
    }
    void Set(bool signalled) {
        ChangeWaitState([&] { m_signalled = signalled; });
    }

private:
    const bool m_manualReset;
    bool m_signalled; // guarded by the wait lock
};

// Names refer to events weakly: a name disappears with the last handle to its event.
struct NamedEvents {
    std::mutex mutex;
    std::map<std::wstring, std::weak_ptr<EventObject>, std::less<>> byName;
};

NamedEvents& Names() {
    // Allocated once and never deleted, so the map can still be used while other static objects
    // are being destroyed at exit.
    static auto* names = new NamedEvents;
    return *names;
}

// The caller must hold names.mutex. An expired entry gives null just as an unknown name does.
std::shared_ptr<EventObject> FindNamed(NamedEvents& names, const std::wstring& name) {
    const auto it = names.byName.find(name);
    return it == names.byName.end() ? nullptr : it->second.lock();
}

BOOL SetState(HANDLE hEvent, bool signalled) {
    const auto event = HandleTable::LookupAs<EventObject>(hEvent);
    if (!event) {
        return FALSE;
    }
    event->Set(signalled);
    return TRUE;
}

} // namespace
} // namespace platform::kernel

using platform::kernel::EventObject;
using platform::kernel::HandleTable;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName) {
    if (lpName == nullptr || *lpName == L'\0') {
        const HANDLE handle = HandleTable::Insert(std::make_shared<EventObject>(bManualReset, bInitialState));
        SetLastError(ERROR_SUCCESS);
        return handle;
    }
    auto& names = platform::kernel::Names();
    // Without one lock over both lookup and insertion, two threads creating the same name could
    // each make an event.
    std::lock_guard lock(names.mutex);
    const std::wstring name(lpName);
    if (auto existing = FindNamed(names, name)) {
        const HANDLE handle = HandleTable::Insert(std::move(existing));
        // Set after Insert, so that nothing Insert does to the last error can hide this result
        // from the caller.
        SetLastError(ERROR_ALREADY_EXISTS);
        return handle;
    }
    // Named events are few; dropping the names of closed ones here keeps the map small.
    std::erase_if(names.byName, [](const auto& entry) { return entry.second.expired(); });
    auto event = std::make_shared<EventObject>(bManualReset, bInitialState);
    names.byName[name] = event;
    const HANDLE handle = HandleTable::Insert(std::move(event));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR lpName) {
    if (lpName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& names = platform::kernel::Names();
    std::lock_guard lock(names.mutex);
    auto existing = FindNamed(names, lpName);
    if (!existing) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return HandleTable::Insert(std::move(existing));
}

BOOL SetEvent(HANDLE hEvent) {
    return platform::kernel::SetState(hEvent, true);
}

BOOL ResetEvent(HANDLE hEvent) {
    return platform::kernel::SetState(hEvent, false);
}
