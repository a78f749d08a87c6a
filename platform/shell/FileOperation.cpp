// Deleting, renaming and moving local files for the program, on the file system's own calls: a
// rename never replaces what is there (the kernel refuses it rather than us checking first), and
// a move to another file system copies into a name that was free and then deletes the source.
// A delete the user may take back moves each entry into the desktop's trash (Trash.h).

#include "platform/shell/ShellApi.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/shell/NumberedName.h"
#include "platform/shell/Trash.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace text = platform::text;

std::vector<std::wstring> PathList(PCWSTR list) {
    std::vector<std::wstring> paths;
    if (!list)
        return paths;
    for (PCWSTR at = list; *at; at += paths.back().size() + 1)
        paths.emplace_back(at);
    return paths;
}

std::wstring NameOf(const std::wstring& path) {
    std::wstring trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == L'/')
        trimmed.pop_back();
    return platform::path::SplitLast(trimmed).name.GetString();
}

class Operation {
public:
    explicit Operation(SHFILEOPSTRUCTW& op) : m_op(op) {}

    DWORD Run() {
        const std::vector<std::wstring> from = PathList(m_op.pFrom);
        const std::vector<std::wstring> to = PathList(m_op.pTo);
        if (from.empty())
            return ERROR_INVALID_PARAMETER;
        for (const std::wstring& path : from)
            if (path.empty() || path.front() != L'/')
                return Fail(path, platform::path::IsUnc(path) ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME);
        switch (m_op.wFunc) {
        case FO_DELETE:
            return Delete(from);
        case FO_RENAME:
            if (from.size() != 1 || to.size() != 1 || to[0].empty() || to[0].front() != L'/')
                return ERROR_INVALID_PARAMETER;
            if (const DWORD error =
                    Place(from[0], NameOf(to[0]), platform::path::SplitLast(to[0]).folder.GetString()))
                return Fail(from[0], error);
            return ERROR_SUCCESS;
        case FO_MOVE:
            if (to.size() != 1 || to[0].empty() || to[0].front() != L'/')
                return ERROR_INVALID_PARAMETER;
            for (auto path = from.begin(); path != from.end(); ++path)
                if (const DWORD error = Place(*path, NameOf(*path), to[0]))
                    return Fail(*path, error, {path, from.end()});
            return ERROR_SUCCESS;
        default:
            return ERROR_INVALID_PARAMETER;
        }
    }

private:
    const wchar_t* Verb() const {
        return m_op.wFunc == FO_DELETE ? L"delete" : m_op.wFunc == FO_RENAME ? L"rename" : L"move";
    }

    bool ToTrash() const { return m_op.wFunc == FO_DELETE && (m_op.fFlags & FOF_ALLOWUNDO); }

    // Shows the failure unless the caller shows its own, and answers it; a move that stops there
    // names what it did not move, the failed entry first.
    DWORD Fail(const std::wstring& path, DWORD error, const std::vector<std::wstring>& notMoved = {}) {
        if (!(m_op.fFlags & FOF_NOERRORUI)) {
            const std::wstring reason(
                platform::kernel::SystemErrorText(error).value_or(L"The operation failed."));
            const std::wstring caption = m_op.wFunc == FO_DELETE   ? L"Error Deleting File or Folder"
                                         : m_op.wFunc == FO_RENAME ? L"Error Renaming File or Folder"
                                                                   : L"Error Moving File or Folder";
            const std::wstring what = ToTrash() ? L"move " + NameOf(path) + L" to the Trash"
                                                : std::wstring(Verb()) + L" " + NameOf(path);
            std::wstring text = L"Cannot " + what + L": " + reason;
            if (!notMoved.empty()) {
                text += L"\n\nNot moved:";
                for (const std::wstring& left : notMoved)
                    text += L"\n    " + left;
            }
            MessageBoxW(m_op.hwnd, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        }
        return error;
    }

    bool Confirmed(const std::vector<std::wstring>& paths) {
        if (m_op.fFlags & FOF_NOCONFIRMATION)
            return true;
        std::wstring question, caption;
        if (paths.size() == 1) {
            std::error_code ignored;
            const bool folder = fs::is_directory(text::WideToUtf8(paths[0]), ignored);
            const std::wstring name = L"'" + NameOf(paths[0]) + L"'";
            question = ToTrash() ? L"Are you sure you want to move " + name + L" to the Trash?"
                                 : L"Are you sure you want to permanently delete " + name +
                                       (folder ? L" and all its contents?" : L"?");
            caption = folder ? L"Confirm Folder Delete" : L"Confirm File Delete";
        } else {
            const std::wstring items = L"these " + std::to_wstring(paths.size()) + L" items";
            question = ToTrash() ? L"Are you sure you want to move " + items + L" to the Trash?"
                                 : L"Are you sure you want to permanently delete " + items + L"?";
            caption = L"Confirm Multiple File Delete";
        }
        return MessageBoxW(m_op.hwnd, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
    }

    DWORD Delete(const std::vector<std::wstring>& paths) {
        if (!Confirmed(paths)) {
            m_op.fAnyOperationsAborted = TRUE;
            return ERROR_CANCELLED;
        }
        const platform::shell::Trash trash;
        for (const std::wstring& path : paths) {
            const std::string file = text::WideToUtf8(path);
            if (const DWORD error = ToTrash() ? trash.Put(file) : DeleteForGood(file))
                return Fail(path, error);
        }
        return ERROR_SUCCESS;
    }

    // A link goes, never what it points to; the root of the file system never goes.
    static DWORD DeleteForGood(const fs::path& file) {
        const fs::path normal = file.lexically_normal();
        if (normal == normal.root_path())
            return ERROR_ACCESS_DENIED;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(file, error);
        if (!error && !fs::exists(status))
            return ERROR_FILE_NOT_FOUND;
        if (!error)
            fs::remove_all(file, error);
        return error ? platform::kernel::ErrorFromErrno(error.value()) : ERROR_SUCCESS;
    }

    // Puts the entry under the name in the folder, the name numbered when it is taken and the
    // caller allows it; answers the failure for the caller to tell.
    DWORD Place(const std::wstring& source, const std::wstring& name, const std::wstring& folder) {
        if (name.empty() || name == L"." || name == L"..")
            return ERROR_INVALID_NAME;
        const std::string from = text::WideToUtf8(source);
        for (int number = 1; number <= platform::shell::kMaxCollisionNumber; ++number) {
            const std::wstring target =
                platform::path::Join(folder, number == 1 ? name : platform::shell::NumberedName(name, number))
                    .GetString();
            const std::string to = text::WideToUtf8(target);
            if (to == from)
                return ERROR_SUCCESS; // already where it is asked to be
            const int error = Move(from, to);
            if (error == 0)
                return ERROR_SUCCESS;
            if (error != EEXIST && error != ENOTEMPTY)
                return platform::kernel::ErrorFromErrno(error);
            if (!(m_op.fFlags & FOF_RENAMEONCOLLISION))
                return ERROR_ALREADY_EXISTS;
        }
        return ERROR_ALREADY_EXISTS;
    }

    // 0, or the errno of the failure; EEXIST when the target is taken.
    static int Move(const std::string& from, const std::string& to) {
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EXDEV)
            return errno;
        // Another file system: a copy made under the name only while the name is free, with the
        // source's times and modes, then the source goes. What the copy made is taken away again
        // when it fails half-way (a full disk), so that no empty or cut file is left under a real
        // name.
        std::error_code error;
        const fs::file_status status = fs::symlink_status(from, error);
        if (error)
            return error.value();
        if (fs::is_directory(status)) {
            if (!fs::create_directory(to, from, error))
                return error ? error.value() : EEXIST;
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        } else if (fs::is_symlink(status)) {
            fs::copy_symlink(from, to, error);
            if (error)
                return error.value();
        } else if (!fs::copy_file(from, to, fs::copy_options::none, error)) {
            if (!error || error.value() == EEXIST)
                return EEXIST; // someone else's file, untouched
        }
        if (!error)
            error = KeepTimes(from, to);
        if (error) {
            std::error_code ignored;
            fs::remove_all(to, ignored);
            return error.value();
        }
        fs::remove_all(from, error);
        return error.value();
    }

    // The copy takes the source's access and modification times, a folder's after its entries
    // (whose copying changed it); links keep their own.
    static std::error_code KeepTimes(const fs::path& from, const fs::path& to) {
        struct stat source {};
        if (lstat(from.c_str(), &source) != 0)
            return {errno, std::generic_category()};
        if (S_ISDIR(source.st_mode)) {
            std::error_code error;
            for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
                if (const std::error_code inner = KeepTimes(entry.path(), to / entry.path().filename()))
                    return inner;
            }
            if (error)
                return error;
        }
        const timespec times[2] = {source.st_atim, source.st_mtim};
        if (utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
            return {errno, std::generic_category()};
        return {};
    }

    SHFILEOPSTRUCTW& m_op;
};

} // namespace

int SHFileOperationW(SHFILEOPSTRUCTW* lpFileOp) {
    if (!lpFileOp)
        return ERROR_INVALID_PARAMETER;
    lpFileOp->fAnyOperationsAborted = FALSE;
    return static_cast<int>(Operation(*lpFileOp).Run());
}
