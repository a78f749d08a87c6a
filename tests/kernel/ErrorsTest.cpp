/*
 * Checks how failures reach a caller: the last-error value held by each thread, the translation of
 * errno values into Windows error codes, and the texts FormatMessageW gives for such codes.
 * SystemText wraps the plain lookup for tests that need just the text, while the tests about
 * failure, buffer size and allocation call FormatMessageW themselves. Where an error code matters,
 * GetLastError is read straight after the failing call, before another call can replace it.
 */
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/LocalMemory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

using platform::kernel::ErrnoContext;
using platform::kernel::ErrorFromErrno;

TEST(LastErrorTest, IsKeptPerThread) {
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts as neither of the two errors, so the check below fails if the thread did not store
    // what it read.
    DWORD seenByOther = 1234;
    // The new thread must start at ERROR_SUCCESS, not at its creator's value, and its own
    // ERROR_DISK_FULL must stay with it. Joining first makes it sound to read seenByOther below.
    std::thread([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_DISK_FULL);
    }).join();
    EXPECT_EQ(seenByOther, DWORD(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST(LastErrorTest, ErrnoMapsByWhatWasSought) {
    struct Case {
        int err;
        ErrnoContext context;
        LONG expected;
    };
    // The context can change the result for one errno: ENOENT is a missing file for File but a
    // missing path for Folder, and ENOTDIR goes from ERROR_PATH_NOT_FOUND to ERROR_DIRECTORY.
    const Case cases[] = {
        {ENOENT, ErrnoContext::File, ERROR_FILE_NOT_FOUND},
        {ENOENT, ErrnoContext::Folder, ERROR_PATH_NOT_FOUND},
        {ENOTDIR, ErrnoContext::File, ERROR_PATH_NOT_FOUND},
        {ENOTDIR, ErrnoContext::Folder, ERROR_DIRECTORY},
        {EACCES, ErrnoContext::File, ERROR_ACCESS_DENIED},
        {EPERM, ErrnoContext::Folder, ERROR_ACCESS_DENIED},
        {ENAMETOOLONG, ErrnoContext::File, ERROR_FILENAME_EXCED_RANGE},
        {ENOSPC, ErrnoContext::File, ERROR_DISK_FULL},
        {EFBIG, ErrnoContext::File, ERROR_FILE_TOO_LARGE},
        {EEXIST, ErrnoContext::File, ERROR_ALREADY_EXISTS},
        {ELOOP, ErrnoContext::File, ERROR_CANT_RESOLVE_FILENAME},
        {EMFILE, ErrnoContext::File, ERROR_TOO_MANY_OPEN_FILES},
        {ENOMEM, ErrnoContext::File, ERROR_NOT_ENOUGH_MEMORY},
        {EIO, ErrnoContext::File, ERROR_READ_FAULT},
        {EDOM, ErrnoContext::File, ERROR_INVALID_FUNCTION},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorFromErrno(c.err, c.context), DWORD(c.expected)) << "errno " << c.err;
    }
}

namespace {

std::wstring SystemText(DWORD code) {
    wchar_t buffer[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        code, 0, buffer, 512, nullptr);
    // A failed lookup has length 0 and so gives an empty string, without reading the unset buffer.
    return std::wstring(buffer, length);
}

} // namespace

TEST(FormatMessageTest, GivesTheSystemTextsWithALineEnd) {
    EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND), L"The system cannot find the file specified.\r\n");
    EXPECT_EQ(SystemText(ERROR_ACCESS_DENIED), L"Access is denied.\r\n");
    EXPECT_EQ(SystemText(ERROR_BAD_NETPATH), L"The network path was not found.\r\n");
    EXPECT_EQ(SystemText(ERROR_SUCCESS), L"The operation completed successfully.\r\n");
}

TEST(FormatMessageTest, EveryKnownCodeHasAText) {
    const LONG codes[] = {ERROR_PATH_NOT_FOUND,
                          ERROR_NO_MORE_FILES,
                          ERROR_INSUFFICIENT_BUFFER,
                          ERROR_ALREADY_EXISTS,
                          ERROR_DIRECTORY,
                          ERROR_BADKEY,
                          ERROR_CANCELLED,
                          ERROR_TIMEOUT,
                          ERROR_CANT_RESOLVE_FILENAME,
                          ERROR_NO_UNICODE_TRANSLATION,
                          ERROR_HOST_UNREACHABLE};
    for (LONG code : codes) {
        const std::wstring text = SystemText(code);
        // This check has to be fatal: for a text of one character, size() - 2 would wrap round and
        // substr would throw.
        ASSERT_GT(text.size(), 2u) << code;
        EXPECT_EQ(text.substr(text.size() - 2), L"\r\n") << code;
    }
}

TEST(FormatMessageTest, UnknownCodeFails) {
    wchar_t buffer[64];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x7654321, 0, buffer, 64, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MR_MID_NOT_FOUND));
}

TEST(FormatMessageTest, TooSmallABufferFailsAndAnExactOneFits) {
    const std::wstring text = L"Access is denied.\r\n";
    wchar_t buffer[64];
    // The text has 19 characters without its terminator, so a buffer of 19 is one short and 20
    // just fits. The success value is 19 because the terminator is not counted.
    const auto size = static_cast<DWORD>(text.size());
    EXPECT_EQ(
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, size, nullptr),
        0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, size + 1,
                             nullptr),
              size);
    EXPECT_EQ(std::wstring(buffer), text);
}

TEST(FormatMessageTest, AllocatesTheBufferForTheCaller) {
    LPWSTR text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer, hence
    // the cast. The caller owns the block and must release it with LocalFree, which returns null
    // on success.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        ERROR_ACCESS_DENIED, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, length), L"Access is denied.\r\n");
    EXPECT_EQ(text[length], L'\0');
    EXPECT_EQ(LocalFree(text), nullptr);
}
