#include "engine/FolderReader.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/DirectoryReader.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace {

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsRealFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Over SMB a server answers "path not found" both for a folder that went and for one it cannot
// list (a path longer than its file system takes): the folder went only when its parent no longer
// lists it. Asked on that failure alone, so a walk pays one more listing for it at the most.
bool ListedInItsParent(std::wstring_view folder) {
    while (platform::path::EndsWithSeparator(folder))
        folder.remove_suffix(1);
    const platform::path::FolderAndName split = platform::path::SplitLast(folder);
    if (split.folder.IsEmpty() || split.name.IsEmpty())
        return false;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(platform::path::Join(split.folder.View(), L"*"), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool listed = false;
    do
        listed = split.name == found.cFileName;
    while (!listed && FindNextFileW(search, &found));
    FindClose(search);
    return listed;
}

} // namespace

class CFolderReader::Listing {
public:
    virtual ~Listing() = default;
    // The next entry's name, dots passed over; false at the end, with how it ended.
    virtual bool Next(std::wstring& name, Outcome& outcome) = 0;
    virtual bool IsSubfolder(std::wstring_view name) = 0;
    virtual bool IsPlainFile() = 0;
    virtual const WIN32_FIND_DATAW* Details(std::wstring_view name) = 0;
    virtual std::unique_ptr<engine::FileReader> OpenFile(std::wstring_view name) = 0;
};

// A local folder read straight from the system, which tells each entry's kind; the reader and
// its buffer serve folder after folder.
class CFolderReader::LocalListing : public Listing {
public:
    // False with errno set when the folder cannot be read.
    bool Open(const char* path) { return m_dir.Open(path); }
    bool OpenAt(const CFolderHandle& parent, const char* name) { return m_dir.OpenAt(parent.Fd(), name); }
    void Close() { m_dir.Close(); }
    int Release() { return m_dir.Release(); }

    bool Next(std::wstring& name, Outcome& outcome) override {
        for (;;) {
            m_entry = m_dir.Next();
            if (m_entry == nullptr) {
                // A folder removed while it is listed simply ends.
                outcome = errno == 0 || errno == ENOENT ? Outcome::kRead : Outcome::kFailed;
                return false;
            }
            if (!IsDotOrDotDot(m_entry->d_name))
                break;
        }
        m_examined = false;
        m_details = nullptr;
        Decode(m_entry->d_name, name);
        return true;
    }

    bool IsSubfolder(std::wstring_view name) override {
        if (m_entry->d_type == DT_DIR)
            return true;
        if (m_entry->d_type != DT_UNKNOWN)
            return false; // a file, or a link: links are never walked into
        const WIN32_FIND_DATAW* details = Details(name);
        return details != nullptr && IsRealFolder(details->dwFileAttributes);
    }

    bool IsPlainFile() override { return m_entry->d_type == DT_REG; }

    const WIN32_FIND_DATAW* Details(std::wstring_view name) override {
        if (m_examined)
            return m_details;
        m_examined = true;
        if (!platform::kernel::ReadListedEntry(m_dir.Fd(), m_entry->d_name, m_entry->d_type == DT_DIR, name,
                                               m_data))
            return nullptr; // removed since the folder was read
        m_details = &m_data;
        return m_details;
    }

    std::unique_ptr<engine::FileReader> OpenFile(std::wstring_view) override {
        return engine::FileReader::OpenAt(m_dir.Fd(), m_entry->d_name);
    }

private:
    // Most names are ASCII: those are widened without a conversion of their own.
    static void Decode(const char* name, std::wstring& out) {
        const std::size_t length = std::strlen(name);
        out.resize(length);
        for (std::size_t i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(name[i]);
            if (byte >= 0x80) {
                out = platform::text::Utf8ToWide(name);
                return;
            }
            out[i] = static_cast<wchar_t>(byte);
        }
    }

    platform::kernel::DirectoryReader m_dir;
    const dirent64* m_entry = nullptr;
    bool m_examined = false;
    const WIN32_FIND_DATAW* m_details = nullptr;
    WIN32_FIND_DATAW m_data; // filled whole by Details before it is read
};

// A network folder through the platform's listing, which brings every entry's attributes.
class CFolderReader::RemoteListing : public Listing {
public:
    RemoteListing(HANDLE search, const WIN32_FIND_DATAW& first, const CString& folder)
        : m_search(search), m_data(first), m_folder(folder) {}
    ~RemoteListing() override { FindClose(m_search); }
    RemoteListing(const RemoteListing&) = delete;
    RemoteListing& operator=(const RemoteListing&) = delete;

    bool Next(std::wstring& name, Outcome& outcome) override {
        do {
            if (!m_firstPending && !FindNextFileW(m_search, &m_data)) {
                outcome = GetLastError() == DWORD(ERROR_NO_MORE_FILES) ? Outcome::kRead : Outcome::kFailed;
                return false;
            }
            m_firstPending = false;
        } while (IsDotOrDotDot(m_data.cFileName));
        name.assign(m_data.cFileName);
        return true;
    }
    bool IsSubfolder(std::wstring_view) override { return IsRealFolder(m_data.dwFileAttributes); }
    bool IsPlainFile() override {
        return (m_data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    }
    const WIN32_FIND_DATAW* Details(std::wstring_view) override { return &m_data; }
    std::unique_ptr<engine::FileReader> OpenFile(std::wstring_view name) override {
        return engine::FileReader::Open(platform::path::Join(m_folder.View(), name).View());
    }

private:
    static bool IsDotOrDotDot(const wchar_t* name) {
        return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
    }

    HANDLE m_search;
    WIN32_FIND_DATAW m_data;
    CString m_folder;
    bool m_firstPending = true;
};

CFolderReader::CFolderReader() : m_local(std::make_unique<LocalListing>()) {}
CFolderReader::~CFolderReader() = default;

bool CFolderReader::Open(const CString& folder, const CFolderHandle* parent) {
    EndListing();
    m_outcome = Outcome::kRead;
    if (!platform::path::IsUnc(folder.View())) {
        bool opened = false;
        if (parent != nullptr) {
            const std::wstring_view path = folder.View();
            const std::string name = platform::text::WideToUtf8(path.substr(path.rfind(L'/') + 1));
            opened = m_local->OpenAt(*parent, name.c_str());
        } else {
            opened =
                m_local->Open(folder.IsEmpty() ? "." : platform::text::WideToUtf8(folder.View()).c_str());
        }
        if (!opened) {
            // A link put in the folder's place is not the folder that was listed.
            m_outcome =
                errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? Outcome::kVanished : Outcome::kFailed;
            return false;
        }
        m_listing = m_local.get();
        return true;
    }
    WIN32_FIND_DATAW first;
    const HANDLE search = FindFirstFileExW(platform::path::Join(folder.View(), L"*"), FindExInfoBasic, &first,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        m_outcome = error == DWORD(ERROR_FILE_NOT_FOUND) ? Outcome::kRead
                    : error == DWORD(ERROR_PATH_NOT_FOUND) && !ListedInItsParent(folder.View())
                        ? Outcome::kVanished
                        : Outcome::kFailed;
        return false;
    }
    m_remote = std::make_unique<RemoteListing>(search, first, folder);
    m_listing = m_remote.get();
    return true;
}

void CFolderReader::EndListing() {
    m_listing = nullptr;
    m_local->Close();
    m_remote.reset();
}

bool CFolderReader::Next() {
    if (m_listing == nullptr)
        return false;
    if (m_listing->Next(m_name, m_outcome))
        return true;
    // A local folder stays open until the next is opened, in case it is held for its subfolders.
    if (m_listing == m_local.get())
        m_listing = nullptr;
    else
        EndListing();
    return false;
}

std::shared_ptr<CFolderHandle> CFolderReader::Hold() {
    if (m_listing != nullptr || m_outcome != Outcome::kRead)
        return nullptr;
    return CFolderHandle::Hold(m_local->Release());
}

bool CFolderReader::IsSubfolder() {
    return m_listing->IsSubfolder(m_name);
}

bool CFolderReader::IsPlainFile() {
    return m_listing->IsPlainFile();
}

const WIN32_FIND_DATAW* CFolderReader::Details() {
    return m_listing->Details(m_name);
}

std::unique_ptr<engine::FileReader> CFolderReader::OpenFile() {
    return m_listing->OpenFile(m_name);
}
