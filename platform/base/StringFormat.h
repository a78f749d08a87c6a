#pragma once
// The printf-style formatter behind CString::Format. Arguments arrive typed, so a format that
// names the wrong size or kind of argument can never read past what was passed.

#include "platform/base/WinTypes.h"

#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>

class CString;

namespace platform {

struct FormatArg {
    enum class Kind { None, Signed, Unsigned, Double, WideText, NarrowText, Pointer };

    Kind kind = Kind::None;
    int width = 0; // bytes of an integer argument
    union {
        long long i = 0;
        unsigned long long u;
        double d;
        const wchar_t* wideText;
        const char* narrowText;
        const void* pointer;
    };

    FormatArg() {}
    template <std::integral T> FormatArg(T v) : width(sizeof(T)) {
        if constexpr (std::is_signed_v<T>)
            kind = Kind::Signed, i = v;
        else
            kind = Kind::Unsigned, u = v;
    }
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    template <std::floating_point T> FormatArg(T v) : kind(Kind::Double), d(static_cast<double>(v)) {}
    FormatArg(const wchar_t* s) : kind(Kind::WideText), wideText(s) {}
    FormatArg(wchar_t* s) : kind(Kind::WideText), wideText(s) {}
    FormatArg(const char* s) : kind(Kind::NarrowText), narrowText(s) {}
    FormatArg(char* s) : kind(Kind::NarrowText), narrowText(s) {}
    FormatArg(const std::wstring& s) : kind(Kind::WideText), wideText(s.c_str()) {}
    FormatArg(const std::string& s) : kind(Kind::NarrowText), narrowText(s.c_str()) {}
    FormatArg(std::nullptr_t) : kind(Kind::Pointer), pointer(nullptr) {}
    template <typename T> FormatArg(T* p) : kind(Kind::Pointer), pointer(p) {}
    FormatArg(const CString& s); // defined with CString
};

// Formats with the framework's printf conventions; args holds count entries.
std::wstring FormatString(const wchar_t* format, const FormatArg* args, size_t count);

} // namespace platform
