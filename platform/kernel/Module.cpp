/*
 * Reads the link to the running executable, converts its UTF-8 path to wide characters and copies
 * that into the caller's buffer, whole or cut.
 */
#include "platform/kernel/Module.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cerrno>
#include <limits.h>
#include <string>
#include <unistd.h>

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    if (hModule != nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
    if (length < 0) {
        platform::kernel::SetLastErrorFromErrno(errno);
        return 0;
    }
    // readlink writes no terminator; its return value alone tells where the path ends.
    target.resize(static_cast<std::size_t>(length));
    const std::wstring path = platform::text::Utf8ToWide(target);
    if (nSize == 0 || lpFilename == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Equality is too small as well, since the terminator needs a place: a path of 10 characters
    // needs nSize 11.
    if (path.size() >= nSize) {
        std::copy_n(path.c_str(), nSize - 1, lpFilename);
        lpFilename[nSize - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::copy_n(path.c_str(), path.size() + 1, lpFilename);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}
