#pragma once
// The process's table of kernel objects. A HANDLE is an opaque number that the table maps to a
// shared object, so a closed or made-up handle is refused with ERROR_INVALID_HANDLE instead of
// being followed. An object lives while a handle or a user (a running thread, say) holds it.

#include "platform/base/WinTypes.h"

#include <memory>

BOOL CloseHandle(HANDLE hObject);

namespace platform::kernel {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Search handles are closed by FindClose only; CloseHandle refuses them.
    virtual bool ClosesWithCloseHandle() const { return true; }
};

class HandleTable {
public:
    static HANDLE Insert(std::shared_ptr<KernelObject> object);
    // Null, with ERROR_INVALID_HANDLE set, when the handle is not open.
    static std::shared_ptr<KernelObject> Lookup(HANDLE handle);
    template <typename T> static std::shared_ptr<T> LookupAs(HANDLE handle);
    // Removes the handle if it refers to a T; false with ERROR_INVALID_HANDLE otherwise.
    template <typename T> static bool CloseAs(HANDLE handle);
    // Removes the handle if its object passes the test; false with ERROR_INVALID_HANDLE otherwise.
    static bool Close(HANDLE handle, bool (*accepts)(const KernelObject&));

private:
    static void FailInvalid();
};

template <typename T> std::shared_ptr<T> HandleTable::LookupAs(HANDLE handle) {
    std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(Lookup(handle));
    if (!object) {
        FailInvalid();
    }
    return object;
}

template <typename T> bool HandleTable::CloseAs(HANDLE handle) {
    return Close(handle,
                 [](const KernelObject& object) { return dynamic_cast<const T*>(&object) != nullptr; });
}

} // namespace platform::kernel
