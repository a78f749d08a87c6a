#include "engine/FoundItem.h"

#include "platform/base/FileTime.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Path.h"

namespace {

// UTC seconds between which no zone's offset can carry the local year out of 1900..3000, the
// years a result time keeps: 1900-01-03 and 3000-12-29.
constexpr std::int64_t kSurelyAfter1900 = -2208816000;
constexpr std::int64_t kSurelyBefore3001 = 32535043200;

// Times outside 1900..3000 are kept as unknown, the entry still found: old archives carry stamps
// before 1900, and tmpfs, btrfs and SMB servers hold times after 3000.
// Most times are far from either edge and are taken as they are, without the zone's rules: every
// walking thread would otherwise queue for the C library's one time-zone lock at each row.
CTime ResultTimeOf(const FILETIME& utc) {
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    if (platform::UnixFromFileTime(utc, seconds, nanoseconds) && seconds >= kSurelyAfter1900 &&
        seconds < kSurelyBefore3001)
        return CTime(seconds);
    FILETIME local{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st) || st.wYear < 1900 ||
        st.wYear > 3000)
        return CFoundItem::NoTime();
    return CTime(utc);
}

// As platform::path::Join gives it, made in place.
CSharedText JoinedPath(std::wstring_view folder, std::wstring_view name) {
    const wchar_t separator = platform::path::SeparatorOf(folder);
    const bool separated = folder.empty() || platform::path::EndsWithSeparator(folder);
    return CSharedText({folder, separated ? std::wstring_view() : std::wstring_view(&separator, 1), name});
}

} // namespace

CFoundItem::CFoundItem(const WIN32_FIND_DATAW& findData, const CString& folder)
    : m_folder((findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0),
      m_path(JoinedPath(folder.View(), findData.cFileName)),
      m_size(static_cast<std::int64_t>((static_cast<std::uint64_t>(findData.nFileSizeHigh) << 32) |
                                       findData.nFileSizeLow)),
      m_created(ResultTimeOf(findData.ftCreationTime)), m_modified(ResultTimeOf(findData.ftLastWriteTime)),
      m_accessed(ResultTimeOf(findData.ftLastAccessTime)) {}

CFoundItem CFoundItem::NameOnly(const CString& path) {
    CFoundItem item;
    item.m_noDetails = true;
    item.m_path = CSharedText(path.View());
    return item;
}

CFoundItem::CFoundItem(const CString& name, const CString& folder) : m_noDetails(true) {
    const wchar_t separator = platform::path::SeparatorOf(folder.View());
    m_path = CSharedText({folder.View(), std::wstring_view(&separator, 1), name.View()});
}

CString CFoundItem::GetFolder() const {
    return platform::path::SplitLast(m_path.View()).folder;
}

CString CFoundItem::GetName() const {
    return platform::path::SplitLast(m_path.View()).name;
}
