#pragma once
// The English texts of the system's error codes, as the program shows them to the user.

#include "platform/base/WinTypes.h"

#include <cstdarg>
#include <optional>
#include <string_view>

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;

constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD MAKELANGID(WORD primary, WORD sub) {
    return static_cast<WORD>((sub << 10) | primary);
}

// Only FORMAT_MESSAGE_FROM_SYSTEM is served; the texts carry no inserts, so arguments are never
// read. Every text ends in "\r\n". With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is really an
// LPWSTR* that receives a LocalAlloc block of at least nSize characters. Returns the length
// without the terminator, or 0 with ERROR_MR_MID_NOT_FOUND for a code without a text and
// ERROR_INSUFFICIENT_BUFFER when nSize cannot hold the text and its terminator.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);

namespace platform::kernel {

// The text of an error code without the line end, if the system has one.
std::optional<std::wstring_view> SystemErrorText(DWORD code);

} // namespace platform::kernel
