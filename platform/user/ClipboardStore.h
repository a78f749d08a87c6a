#pragma once
// Where the clipboard's data lives. The in-process store keeps the handles it is given; another
// store (a display's selection) can stand behind the same calls.

#include "platform/user/WinUser.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform::user {

class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;
    // Frees every handle held.
    virtual void Clear() = 0;
    // Takes the handle, freeing the one the format held before.
    virtual void Put(UINT format, HANDLE data) = 0;
    // Null when the format is not held.
    virtual HANDLE Find(UINT format) const = 0;
    // In the order the formats were first put.
    virtual std::vector<UINT> Formats() const = 0;
};

class MemoryClipboardStore : public ClipboardStore {
public:
    ~MemoryClipboardStore() override;
    void Clear() override;
    void Put(UINT format, HANDLE data) override;
    HANDLE Find(UINT format) const override;
    std::vector<UINT> Formats() const override;

private:
    std::vector<std::pair<UINT, HANDLE>> m_entries;
};

// Frees a handle the clipboard owns: a bitmap as a GDI object, everything else as global memory.
void FreeClipboardHandle(UINT format, HANDLE data);

} // namespace platform::user
