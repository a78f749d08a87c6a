/*
 * Lists folders through search handles. StartSearch splits the pattern into folder and mask, opens
 * a local or remote listing and fetches the first match before any handle exists. The listing then
 * lives in a SearchObject in the handle table, and FindNextFileW continues from where it stands
 * until FindClose. Listings report both their end and their failures as false plus the last error,
 * which the functions above them pass on or translate.
 */
#include "platform/kernel/FileSearch.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/DirectoryReader.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileMask.h"
#include "platform/kernel/Handles.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/kernel/RemoteFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string>

namespace platform::kernel {
namespace {

// Tests run from cheap to dear: the type the folder recorded, then the name against the mask, and
// only then the attribute read. The reader must be open before Next is called. The position and
// the name buffer belong to the listing and have no lock here, so calls to Next on one listing
// must not overlap.
class LocalListing : public FileListing {
public:
    LocalListing(FileMask mask, bool foldersOnly) : m_mask(std::move(mask)), m_foldersOnly(foldersOnly) {}

    // Lets OpenLocalListing open the folder after construction and report a failure, which a
    // constructor could not return.
    DirectoryReader& Reader() { return m_dir; }

    bool Next(WIN32_FIND_DATAW& out) override {
        for (;;) {
            const dirent64* entry = m_dir.Next();
            // Only errno tells a plain end (0) from a read error, so nothing that may change errno
            // can be put between the read and this check.
            if (entry == nullptr) {
                // A folder removed while listed simply ends.
                SetLastError(errno == 0 || errno == ENOENT ? ERROR_NO_MORE_FILES : ErrorFromErrno(errno));
                return false;
            }
            if (m_foldersOnly && !MayBeFolder(entry->d_type)) {
                continue; // what makes a folders-only listing cheap: no attribute read
            }
            DecodeName(entry->d_name);
            if (!m_mask.Matches(m_name)) {
                continue;
            }
            // The entry is examined relative to the open folder, so no full path is built for it.
            // The DT_DIR test matters only when its attributes cannot be read.
            if (!ReadListedEntry(m_dir.Fd(), entry->d_name, entry->d_type == DT_DIR, m_name, out)) {
                continue; // removed since the folder was read
            }
            return true;
        }
    }

private:
    // A link may point at a folder and some file systems do not fill in the type: both are
    // examined like any entry and reported as what they are.
    static bool MayBeFolder(unsigned char type) {
        return type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN;
    }

    // Most names are ASCII: widen those in place without a new string per entry.
    void DecodeName(const char* name) {
        // Clearing keeps the buffer's memory for the next entry. At the first byte of 0x80 or
        // above, the characters widened so far are dropped and the whole name is decoded anew. The
        // cast to unsigned char is needed because a signed char would be negative there and never
        // pass the test.
        m_name.clear();
        for (const char* p = name; *p != '\0'; ++p) {
            if (static_cast<unsigned char>(*p) >= 0x80) {
                m_name = platform::text::Utf8ToWide(name);
                return;
            }
            m_name.push_back(static_cast<wchar_t>(*p));
        }
    }

    DirectoryReader m_dir;
    FileMask m_mask;
    bool m_foldersOnly;
    std::wstring m_name;
};

class SearchObject : public KernelObject {
public:
    explicit SearchObject(std::unique_ptr<FileListing> listing) : m_listing(std::move(listing)) {}
    // Search handles are ended by FindClose, so this object declines the general CloseHandle.
    bool ClosesWithCloseHandle() const override { return false; }
    FileListing& Listing() { return *m_listing; }

private:
    std::unique_ptr<FileListing> m_listing;
};

std::unique_ptr<FileListing> OpenLocalListing(std::wstring_view folder, FileMask mask, bool foldersOnly) {
    // A bare mask such as "*.mp3" has no folder part and searches the current directory.
    const std::string path = folder.empty() ? std::string(".") : platform::text::WideToUtf8(folder);
    auto listing = std::make_unique<LocalListing>(std::move(mask), foldersOnly);
    if (!listing->Reader().Open(path.c_str())) {
        // errno has to be read straight after Open fails. The folder context is what gives a
        // missing folder ERROR_PATH_NOT_FOUND rather than a missing-file error.
        SetLastErrorFromErrno(errno, ErrnoContext::Folder);
        return nullptr;
    }
    return listing;
}

// A network share's listing ignores foldersOnly: the limit is advisory, callers check the attributes.
std::unique_ptr<FileListing> OpenListing(std::wstring_view pattern, bool foldersOnly) {
    const auto [folder, mask] = platform::path::SplitLast(pattern);
    // Without a mask there is nothing to match names against, so this fails before any folder is
    // opened.
    if (mask.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    if (!platform::path::IsUnc(pattern)) {
        return OpenLocalListing(folder.View(), FileMask(mask.View()), foldersOnly);
    }
    const auto remote = InstalledRemoteFileSystem();
    if (!remote) {
        SetLastError(ERROR_BAD_NETPATH);
        return nullptr;
    }
    return remote->OpenListing(folder.View(), FileMask(mask.View()));
}

} // namespace
} // namespace platform::kernel

using platform::kernel::HandleTable;
using platform::kernel::SearchObject;

namespace {

HANDLE StartSearch(LPCWSTR pattern, WIN32_FIND_DATAW* first, bool foldersOnly) {
    if (pattern == nullptr || first == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (*pattern == L'\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto listing = platform::kernel::OpenListing(pattern, foldersOnly);
    if (!listing) {
        return INVALID_HANDLE_VALUE;
    }
    // The caller gets the first entry together with the handle, so a search without one yields no
    // handle to close. An end reached at once means no match: "*.mp3" in a folder holding only
    // notes.txt gives ERROR_FILE_NOT_FOUND. Other errors pass through unchanged.
    if (!listing->Next(*first)) {
        if (GetLastError() == DWORD(ERROR_NO_MORE_FILES)) {
            SetLastError(ERROR_FILE_NOT_FOUND);
        }
        return INVALID_HANDLE_VALUE;
    }
    return HandleTable::Insert(std::make_shared<SearchObject>(std::move(listing)));
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
    return StartSearch(lpFileName, lpFindFileData, false);
}

HANDLE FindFirstFileExW(LPCWSTR lpFileName, FINDEX_INFO_LEVELS fInfoLevelId, LPVOID lpFindFileData,
                        FINDEX_SEARCH_OPS fSearchOp, LPVOID lpSearchFilter, DWORD dwAdditionalFlags) {
    constexpr DWORD kKnownFlags =
        FIND_FIRST_EX_CASE_SENSITIVE | FIND_FIRST_EX_LARGE_FETCH | FIND_FIRST_EX_ON_DISK_ENTRIES_ONLY;
    const bool knownLevel = fInfoLevelId == FindExInfoStandard || fInfoLevelId == FindExInfoBasic;
    const bool knownOp = fSearchOp == FindExSearchNameMatch || fSearchOp == FindExSearchLimitToDirectories;
    // The known flags add up to 0x7, so a flag of 0x8 survives the mask and is refused. Accepted
    // flags are not passed on, as they change nothing.
    if (!knownLevel || !knownOp || lpSearchFilter != nullptr || (dwAdditionalFlags & ~kKnownFlags) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // No short names exist here, so the basic level differs from the standard one in nothing.
    return StartSearch(lpFileName, static_cast<WIN32_FIND_DATAW*>(lpFindFileData),
                       fSearchOp == FindExSearchLimitToDirectories);
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
    const auto search = HandleTable::LookupAs<SearchObject>(hFindFile);
    if (!search) {
        return FALSE;
    }
    // The last error is left as Next set it, which is how a caller tells the end of the listing
    // from a failure.
    return search->Listing().Next(*lpFindFileData) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE hFindFile) {
    return HandleTable::CloseAs<SearchObject>(hFindFile) ? TRUE : FALSE;
}
