/*
 * Converts text between UTF-8 bytes and wide characters behind the Windows code page calls. Both
 * directions take the same path: arguments and flags are checked, InputOf turns pointer and length
 * into a view, the text codec converts all of it into a temporary string, and Deliver reports the
 * size of that string or copies it out. A refused call returns 0 with the reason in the last
 * error.
 */
#include "platform/kernel/CodePage.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

bool IsUtf8CodePage(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

// The escapes that stand for bytes outside UTF-8; nothing else decodes to a lone surrogate.
bool IsByteEscape(wchar_t ch) {
    return ch >= 0xDC80 && ch <= 0xDCFF;
}
bool IsSurrogate(wchar_t ch) {
    return ch >= 0xD800 && ch <= 0xDFFF;
}

template <typename Char> std::basic_string_view<Char> InputOf(const Char* text, int length) {
    // -1 takes the terminator along, so that the output is terminated too.
    return length < 0 ? std::basic_string_view<Char>(text, std::char_traits<Char>::length(text) + 1)
                      : std::basic_string_view<Char>(text, static_cast<std::size_t>(length));
}

// The count includes a terminator only if the input view did: "abc" gives 4 with a length of -1,
// but 3 and no terminator with a length of 3. A size query still costs a full conversion, and an
// output that is too small is left untouched rather than filled in part.
template <typename Out> int Deliver(const std::basic_string<Out>& converted, Out* output, int outputSize) {
    const auto needed = static_cast<int>(converted.size());
    if (outputSize == 0) {
        return needed;
    }
    if (outputSize < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(converted.begin(), converted.end(), output);
    return needed;
}

// Must run before InputOf, which measures the text through the pointer and takes any negative
// length as -1. A null output passes only together with a size of 0, the size query.
bool BadArguments(UINT codePage, const void* input, int inputLength, const void* output, int outputSize) {
    if (!IsUtf8CodePage(codePage) || input == nullptr || inputLength == 0 || inputLength < -1 ||
        outputSize < 0 || (outputSize > 0 && output == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return true;
    }
    return false;
}

} // namespace

UINT GetACP() {
    return CP_UTF8;
}

UINT GetOEMCP() {
    return CP_UTF8;
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if (BadArguments(CodePage, lpMultiByteStr, cbMultiByte, lpWideCharStr, cchWideChar)) {
        return 0;
    }
    if ((dwFlags & ~MB_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const std::wstring wide = platform::text::Utf8ToWide(InputOf(lpMultiByteStr, cbMultiByte));
    // Strictness is judged on the result: an invalid byte shows up there as an escape.
    if ((dwFlags & MB_ERR_INVALID_CHARS) != 0 && std::any_of(wide.begin(), wide.end(), IsByteEscape)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(wide, lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
    if (BadArguments(CodePage, lpWideCharStr, cchWideChar, lpMultiByteStr, cbMultiByte) ||
        lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((dwFlags & ~WC_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const std::wstring_view wide = InputOf(lpWideCharStr, cchWideChar);
    // The whole surrogate range is refused, so byte escapes that would otherwise turn back into
    // their bytes fail here too.
    if ((dwFlags & WC_ERR_INVALID_CHARS) != 0 && std::any_of(wide.begin(), wide.end(), IsSurrogate)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(platform::text::WideToUtf8(wide), lpMultiByteStr, cbMultiByte);
}
