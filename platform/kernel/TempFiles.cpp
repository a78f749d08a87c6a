#include "platform/kernel/TempFiles.h"

#include "platform/base/String.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT kNumbers = 0xFFFF;

CString TempFileName(LPCWSTR folder, LPCWSTR prefix, UINT number) {
    std::wstring_view start(prefix == nullptr ? L"" : prefix);
    CString name;
    name.Format(L"%s%X.tmp", CString(start.substr(0, 3)).GetString(), number);
    return platform::path::Join(folder, name.View());
}

// 0 when created, else the errno of the failure.
int CreateExclusively(const CString& path) {
    const int fd =
        open(platform::text::WideToUtf8(path.View()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    close(fd);
    return 0;
}

bool Deliver(const CString& path, LPWSTR out) {
    if (path.GetLength() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    std::copy_n(path.GetString(), path.GetLength() + 1, out);
    return true;
}

} // namespace

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    const char* tmpdir = std::getenv("TMPDIR");
    std::wstring path = platform::text::Utf8ToWide(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp");
    if (path.back() != L'/') {
        path.push_back(L'/');
    }
    if (lpBuffer == nullptr || nBufferLength < path.size() + 1) {
        return static_cast<DWORD>(path.size() + 1);
    }
    std::copy_n(path.c_str(), path.size() + 1, lpBuffer);
    return static_cast<DWORD>(path.size());
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
    if (lpPathName == nullptr || lpTempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (uUnique != 0) {
        const UINT number = uUnique & kNumbers;
        return Deliver(TempFileName(lpPathName, lpPrefixString, number), lpTempFileName) ? number : 0;
    }
    // Start somewhere different each time so that concurrent callers rarely collide.
    const UINT start = static_cast<UINT>(GetTickCount64() ^ static_cast<ULONGLONG>(getpid())) % kNumbers;
    for (UINT tried = 0; tried < kNumbers; ++tried) {
        const UINT number = (start + tried) % kNumbers + 1;
        const CString path = TempFileName(lpPathName, lpPrefixString, number);
        if (path.GetLength() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        const int err = CreateExclusively(path);
        if (err == 0) {
            return Deliver(path, lpTempFileName) ? number : 0;
        }
        if (err != EEXIST) {
            platform::kernel::SetLastErrorFromErrno(err, platform::kernel::ErrnoContext::Folder);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}
