#pragma once
// One entry of the result list: a found file or folder, or a share known by name only.

#include "engine/SharedText.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/kernel/FileSearch.h"

#include <cstdint>
#include <limits>
#include <string_view>

class CFoundItem {
public:
    // A listed entry of folder. A time CTime cannot hold (before 1900, after 3000) is NoTime.
    CFoundItem(const WIN32_FIND_DATAW& findData, const CString& folder);
    // A share of a computer: the folder is the computer's name ("\\host").
    CFoundItem(const CString& name, const CString& folder);
    // A share known by its whole path only, such as one found by the share mask.
    static CFoundItem NameOnly(const CString& path);
    CFoundItem(const CFoundItem&) = default;
    // Moved rather than copied on their way from the engine to the list: a copy allocates the path
    // again, on the user-interface thread at that.
    CFoundItem(CFoundItem&&) noexcept = default;
    // The time of an entry that has none (a share's, a stamp before 1900 or after 3000): apart from every
    // real time, 1970-01-01 00:00 UTC included, and before all of them in a sort.
    static CTime NoTime() { return CTime(std::numeric_limits<std::int64_t>::min()); }
    static bool HasTime(CTime time) { return time != NoTime(); }
    CFoundItem& operator=(const CFoundItem&) = default;
    CFoundItem& operator=(CFoundItem&&) noexcept = default;

    bool IsFolder() const { return m_folder; }
    // Known by name only: no size and no times.
    bool IsNoDetails() const { return m_noDetails; }
    CString GetPath() const { return CString(m_path.View()); }
    // The path in place, for comparisons that must not copy it.
    std::wstring_view GetPathView() const { return m_path.View(); }
    // After the entry was renamed or moved.
    void SetPath(const CString& path) { m_path = CSharedText(path.View()); }
    // Up to and including the path's last separator; empty when it has none.
    CString GetFolder() const;
    // After the path's last separator; the whole path when it has none.
    CString GetName() const;
    std::int64_t GetSize() const { return m_size; }
    CTime GetCreated() const { return m_created; }
    CTime GetModified() const { return m_modified; }
    CTime GetAccessed() const { return m_accessed; }

private:
    CFoundItem() = default;

    bool m_folder = false;
    bool m_noDetails = false;
    // Kept with the other paths its thread made, not in a heap block of its own: a search's rows
    // are made by the hundred thousand and kept (see SharedText.h).
    CSharedText m_path;
    std::int64_t m_size = 0;
    CTime m_created = NoTime();
    CTime m_modified = NoTime();
    CTime m_accessed = NoTime();
};
