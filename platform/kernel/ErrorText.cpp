/*
 * Looks up the English text of a Windows error code and serves it through FormatMessageW. The
 * texts sit in one constant table sorted by code, which SystemErrorText searches by halves and the
 * compiler checks for order. FormatMessageW adds the line end and terminator and writes either
 * into the caller's buffer or into a block it allocates. The table is never written, so lookups
 * need no lock.
 */
#include "platform/kernel/ErrorText.h"

#include "platform/base/WinError.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/LocalMemory.h"

#include <algorithm>

namespace {

// The view refers to a string literal, so a text handed out by SystemErrorText stays valid for the
// whole run and is never freed.
struct ErrorText {
    DWORD code;
    std::wstring_view text;
};

// Has its place in the table between ERROR_MORE_DATA and ERROR_NO_MORE_ITEMS, as the order by code
// demands.
constexpr DWORD kWaitTimeout = 258;

// Sorted by code for the binary search below.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, L"Incorrect function."},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, L"The system cannot open the file."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory resources are available to process this command."},
    {ERROR_BAD_FORMAT, L"An attempt was made to load a program with an incorrect format."},
    {ERROR_INVALID_DATA, L"The data is invalid."},
    {ERROR_OUTOFMEMORY, L"Not enough memory resources are available to complete this operation."},
    {ERROR_INVALID_DRIVE, L"The system cannot find the drive specified."},
    {ERROR_NO_MORE_FILES, L"There are no more files."},
    {ERROR_WRITE_PROTECT, L"The media is write protected."},
    {ERROR_NOT_READY, L"The device is not ready."},
    {ERROR_WRITE_FAULT, L"The system cannot write to the specified device."},
    {ERROR_READ_FAULT, L"The system cannot read from the specified device."},
    {ERROR_SHARING_VIOLATION,
     L"The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     L"The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, L"Reached the end of the file."},
    {ERROR_HANDLE_DISK_FULL, L"The disk is full."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_BAD_NETPATH, L"The network path was not found."},
    {ERROR_NETWORK_BUSY, L"The network is busy."},
    {ERROR_UNEXP_NET_ERR, L"An unexpected network error occurred."},
    {ERROR_BAD_NET_NAME, L"The network name cannot be found."},
    {ERROR_FILE_EXISTS, L"The file exists."},
    {ERROR_CANNOT_MAKE, L"The directory or file cannot be created."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, L"The pipe has been ended."},
    {ERROR_DISK_FULL, L"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, L"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
    {ERROR_DIR_NOT_EMPTY, L"The directory is not empty."},
    {ERROR_BAD_PATHNAME, L"The specified path is invalid."},
    {ERROR_BUSY, L"The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, L"The filename or extension is too long."},
    {ERROR_FILE_TOO_LARGE, L"The file size exceeds the limit allowed and cannot be saved."},
    {ERROR_MORE_DATA, L"More data is available."},
    {kWaitTimeout, L"The wait operation timed out."},
    {ERROR_NO_MORE_ITEMS, L"No more data is available."},
    {ERROR_DIRECTORY, L"The directory name is invalid."},
    {ERROR_STOPPED_ON_SYMLINK, L"The create operation stopped after reaching a symbolic link."},
    {ERROR_OPERATION_ABORTED,
     L"The I/O operation has been aborted because of either a thread exit or an application request."},
    {ERROR_IO_PENDING, L"Overlapped I/O operation is in progress."},
    {ERROR_NOACCESS, L"Invalid access to memory location."},
    {ERROR_INVALID_FLAGS, L"Invalid flags."},
    {ERROR_BADDB, L"The configuration registry database is corrupt."},
    {ERROR_BADKEY, L"The configuration registry key is invalid."},
    {ERROR_CANTOPEN, L"The configuration registry key could not be opened."},
    {ERROR_CANTREAD, L"The configuration registry key could not be read."},
    {ERROR_CANTWRITE, L"The configuration registry key could not be written."},
    {ERROR_REGISTRY_CORRUPT,
     L"The registry is corrupted. The structure of one of the files containing registry data "
     L"is corrupted, or the system's memory image of the file is corrupted, or the file could "
     L"not be recovered because the alternate copy or log was absent or corrupted."},
    {ERROR_REGISTRY_IO_FAILED,
     L"An I/O operation initiated by the registry failed unrecoverably. The registry could "
     L"not read in, or write out, or flush, one of the files that contain the system's "
     L"image of the registry."},
    {ERROR_KEY_DELETED, L"Illegal operation attempted on a registry key that has been marked for deletion."},
    {ERROR_CHILD_MUST_BE_VOLATILE, L"Cannot create a stable subkey under a volatile parent key."},
    {ERROR_NO_UNICODE_TRANSLATION,
     L"No mapping for the Unicode character exists in the target multi-byte code page."},
    {ERROR_NO_ASSOCIATION, L"No application is associated with the specified file for this operation."},
    {ERROR_NOT_FOUND, L"Element not found."},
    {ERROR_BAD_DEVICE, L"The specified device name is invalid."},
    {ERROR_CONNECTION_UNAVAIL, L"The device is not currently connected but it is a remembered connection."},
    {ERROR_NO_NET_OR_BAD_PATH,
     L"The network path was either typed incorrectly, does not exist, or the network provider is not "
     L"currently "
     L"available. Please try retyping the path or contact your network administrator."},
    {ERROR_BAD_PROVIDER, L"The specified network provider name is invalid."},
    {ERROR_EXTENDED_ERROR, L"An extended error has occurred."},
    {ERROR_NO_NETWORK, L"The network is not present or not started."},
    {ERROR_CANCELLED, L"The operation was canceled by the user."},
    {ERROR_HOST_UNREACHABLE, L"The network location cannot be reached."},
    {ERROR_INVALID_WINDOW_HANDLE, L"Invalid window handle."},
    {ERROR_TIMEOUT, L"This operation returned because the timeout period expired."},
    {ERROR_CANT_ACCESS_FILE, L"The file cannot be accessed by the system."},
    {ERROR_CANT_RESOLVE_FILENAME, L"The name of the file cannot be resolved by the system."},
};

// Equal neighbours fail as well as descending ones: with two entries for one code, the search
// would only ever find the first. Starting at 1 gives each entry a predecessor to compare with.
constexpr bool SortedByCode() {
    for (std::size_t i = 1; i < std::size(kTexts); ++i) {
        if (kTexts[i - 1].code >= kTexts[i].code) {
            return false;
        }
    }
    return true;
}
// A new entry in the wrong place stops the build here; otherwise the binary search could miss
// codes that are in the table.
static_assert(SortedByCode(), "kTexts must stay sorted by code");

} // namespace

namespace platform::kernel {

// The search stops at the first entry whose code is not below the one asked for, which need not be
// a match. Code 10 has no entry, so it lands on ERROR_BAD_FORMAT (11) and the comparison turns
// that into no text.
std::optional<std::wstring_view> SystemErrorText(DWORD code) {
    const auto* it = std::lower_bound(std::begin(kTexts), std::end(kTexts), code,
                                      [](const ErrorText& e, DWORD c) { return e.code < c; });
    // The end is tested first, because a code above the last entry leaves no element to read.
    if (it == std::end(kTexts) || it->code != code) {
        return std::nullopt;
    }
    return it->text;
}

} // namespace platform::kernel

// Checks run in a fixed order: arguments, then the code, then the room. An unknown code is
// therefore reported as such even when the buffer is also too small. Flags other than the two
// tested here are accepted without effect.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID /*lpSource*/, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                     LPWSTR lpBuffer, DWORD nSize, va_list* /*Arguments*/) {
    // A null lpBuffer is refused in allocating mode too, since it is then the address that
    // receives the new block.
    if ((dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || lpBuffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto text = platform::kernel::SystemErrorText(dwMessageId);
    if (!text) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    constexpr std::wstring_view lineEnd = L"\r\n";
    // Counts the line end but not the terminator. "Access is denied." has 17 characters, so length
    // is 19, the buffer needs 20, and 19 is returned.
    const std::size_t length = text->size() + lineEnd.size();

    wchar_t* out = lpBuffer;
    if ((dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
        // Here nSize is a minimum, not a limit: with a length of 19, an nSize of 0 allocates 20
        // characters and an nSize of 64 allocates 64.
        const std::size_t chars = std::max<std::size_t>(length + 1, nSize);
        // LocalAlloc counts bytes, hence the factor; wchar_t takes 4 bytes on Linux, so 20
        // characters need 80. The block passes to the caller, who releases it with LocalFree.
        out = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, chars * sizeof(wchar_t)));
        // Leaves before lpBuffer is written, so the caller's pointer keeps its old value when no
        // memory is available.
        if (out == nullptr) {
            return 0;
        }
        *reinterpret_cast<LPWSTR*>(lpBuffer) = out;
    } else if (nSize < length + 1) {
        // The text is never cut to fit: nothing has been written to the buffer at this point.
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // From here on both modes share the same steps, as out points to at least length + 1
    // characters either way.
    std::copy(text->begin(), text->end(), out);
    std::copy(lineEnd.begin(), lineEnd.end(), out + text->size());
    // The views copied above carry no terminator, so it is added by hand.
    out[length] = L'\0';
    return static_cast<DWORD>(length);
}
