#include "engine/FoundItem.h"

#include "platform/base/FileTime.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Path.h"

namespace {

// Times before 1900 are shown as unknown rather than rejected: old archives carry such stamps.
CTime ResultTimeOf(const FILETIME& utc) {
    FILETIME local{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st) || st.wYear < 1900)
        return CTime();
    return CTime(utc);
}

} // namespace

CFoundItem::CFoundItem(const WIN32_FIND_DATAW& findData, const CString& folder)
    : m_folder(static_cast<int>(findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)),
      m_path(platform::path::Join(folder.View(), findData.cFileName)),
      m_size(static_cast<std::int64_t>((static_cast<std::uint64_t>(findData.nFileSizeHigh) << 32) |
                                       findData.nFileSizeLow)),
      m_created(ResultTimeOf(findData.ftCreationTime)), m_modified(ResultTimeOf(findData.ftLastWriteTime)),
      m_accessed(ResultTimeOf(findData.ftLastAccessTime)) {}

CFoundItem::CFoundItem(const CString& path, int noDetails, int folder)
    : m_folder(folder), m_noDetails(noDetails), m_path(path) {}

CFoundItem::CFoundItem(const CString& name, const CString& folder) : m_noDetails(1), m_path(folder) {
    m_path += platform::path::SeparatorOf(folder.View());
    m_path += name;
}

CString CFoundItem::GetFolder() const {
    return platform::path::SplitLast(m_path.View()).folder;
}

CString CFoundItem::GetName() const {
    return platform::path::SplitLast(m_path.View()).name;
}
