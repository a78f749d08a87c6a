#include "platform/base/StringFormat.h"

#include "platform/base/TextCodec.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace platform {
namespace {

enum class SizePrefix { None, Char, Short, Long, LongLong, Pointer };

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    SizePrefix size = SizePrefix::None;
    wchar_t type = 0;
};

class ArgReader {
public:
    ArgReader(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
    const FormatArg& Next() {
        static const FormatArg none;
        return m_next < m_count ? m_args[m_next++] : none;
    }

private:
    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
};

int ReadNumber(const wchar_t*& p) {
    long long n = 0;
    while (*p >= L'0' && *p <= L'9') {
        if (n < 100000)
            n = n * 10 + (*p - L'0');
        ++p;
    }
    return static_cast<int>(n);
}

long long IntegerOf(const FormatArg& a) {
    switch (a.kind) {
    case FormatArg::Kind::Signed:
        return a.i;
    case FormatArg::Kind::Unsigned:
        return static_cast<long long>(a.u);
    case FormatArg::Kind::Double:
        return static_cast<long long>(a.d);
    case FormatArg::Kind::Pointer:
        return static_cast<long long>(reinterpret_cast<std::uintptr_t>(a.pointer));
    default:
        return 0;
    }
}

// The argument's bits at its own width (or the width the size prefix names), read as signed or
// unsigned: a DWORD of 0xFFFFFFFF prints as -1 with %d, an int of -1 as ffffffff with %x.
unsigned long long BitsOf(const FormatArg& a, const Spec& spec, bool asSigned, long long& signedValue) {
    int width = a.width > 0 ? a.width : 8;
    switch (spec.size) {
    case SizePrefix::Char:
        width = 1;
        break;
    case SizePrefix::Short:
        width = 2;
        break;
    case SizePrefix::LongLong:
        width = width < 8 ? width : 8;
        break;
    default:
        break;
    }
    unsigned long long bits = static_cast<unsigned long long>(IntegerOf(a));
    if (width < 8)
        bits &= (1ULL << (width * 8)) - 1;
    signedValue = static_cast<long long>(bits);
    if (asSigned && width < 8 && (bits >> (width * 8 - 1)) & 1)
        signedValue = static_cast<long long>(bits | ~((1ULL << (width * 8)) - 1));
    return bits;
}

std::string NarrowSpec(const Spec& spec, const char* lengthAndType) {
    std::string s = "%" + spec.flags;
    if (spec.width >= 0)
        s += std::to_string(spec.width);
    if (spec.precision >= 0)
        s += "." + std::to_string(spec.precision);
    return s + lengthAndType;
}

void AppendPrintf(std::wstring& out, const std::string& spec, auto value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof small) {
        for (int k = 0; k < n; ++k)
            out += static_cast<wchar_t>(static_cast<unsigned char>(small[k]));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    for (int k = 0; k < n; ++k)
        out += static_cast<wchar_t>(static_cast<unsigned char>(big[k]));
}

void AppendPadded(std::wstring& out, std::wstring_view text, const Spec& spec) {
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    const size_t pad = width > text.size() ? width - text.size() : 0;
    const bool left = spec.flags.find('-') != std::string::npos;
    const wchar_t fill = (!left && spec.flags.find('0') != std::string::npos) ? L'0' : L' ';
    if (!left)
        out.append(pad, fill);
    out += text;
    if (left)
        out.append(pad, L' ');
}

void AppendText(std::wstring& out, const FormatArg& a, const Spec& spec) {
    std::wstring converted;
    std::wstring_view text;
    if (a.kind == FormatArg::Kind::WideText && a.wideText) {
        text = a.wideText;
    } else if (a.kind == FormatArg::Kind::NarrowText && a.narrowText) {
        converted = text::Utf8ToWide(a.narrowText);
        text = converted;
    } else {
        text = L"(null)";
    }
    if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
        text = text.substr(0, static_cast<size_t>(spec.precision));
    AppendPadded(out, text, spec);
}

void AppendInteger(std::wstring& out, const FormatArg& a, const Spec& spec) {
    const bool isSigned = spec.type == L'd' || spec.type == L'i';
    long long signedValue;
    unsigned long long bits = BitsOf(a, spec, isSigned, signedValue);
    char conversion[4] = {'l', 'l', static_cast<char>(spec.type), '\0'};
    if (isSigned)
        AppendPrintf(out, NarrowSpec(spec, conversion), signedValue);
    else
        AppendPrintf(out, NarrowSpec(spec, conversion), bits);
}

void AppendArgument(std::wstring& out, const Spec& spec, ArgReader& args) {
    switch (spec.type) {
    case L'd':
    case L'i':
    case L'u':
    case L'o':
    case L'x':
    case L'X':
        AppendInteger(out, args.Next(), spec);
        break;
    case L'f':
    case L'F':
    case L'e':
    case L'E':
    case L'g':
    case L'G':
    case L'a':
    case L'A': {
        const FormatArg& a = args.Next();
        double v = a.kind == FormatArg::Kind::Double ? a.d : static_cast<double>(IntegerOf(a));
        char conversion[2] = {static_cast<char>(spec.type), '\0'};
        AppendPrintf(out, NarrowSpec(spec, conversion), v);
        break;
    }
    case L'c':
    case L'C': {
        wchar_t ch = static_cast<wchar_t>(IntegerOf(args.Next()));
        AppendPadded(out, std::wstring_view(&ch, 1), spec);
        break;
    }
    case L's':
    case L'S':
        AppendText(out, args.Next(), spec);
        break;
    case L'p': {
        const FormatArg& a = args.Next();
        Spec hex = spec;
        hex.flags = "0";
        hex.width = static_cast<int>(sizeof(void*) * 2);
        hex.precision = -1;
        AppendPrintf(out, NarrowSpec(hex, "llX"), static_cast<unsigned long long>(IntegerOf(a)));
        break;
    }
    case L'n':
        args.Next(); // writing through an argument is never honoured
        break;
    default:
        out += L'%';
        out += spec.type;
        break;
    }
}

// Parses the part of a conversion after '%'; p is left on the conversion character.
Spec ParseSpec(const wchar_t*& p, ArgReader& args) {
    Spec spec;
    while (*p && std::wcschr(L"-+ #0", *p))
        spec.flags += static_cast<char>(*p++);
    if (*p == L'*') {
        ++p;
        long long w = IntegerOf(args.Next());
        if (w < 0) {
            spec.flags += '-';
            w = -w;
        }
        spec.width = static_cast<int>(w < 100000 ? w : 100000);
    } else if (*p >= L'0' && *p <= L'9') {
        spec.width = ReadNumber(p);
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            ++p;
            long long prec = IntegerOf(args.Next());
            spec.precision = prec < 0 ? -1 : static_cast<int>(prec < 100000 ? prec : 100000);
        } else {
            spec.precision = ReadNumber(p);
        }
    }
    for (;;) {
        if (*p == L'h') {
            spec.size = spec.size == SizePrefix::Short ? SizePrefix::Char : SizePrefix::Short;
            ++p;
        } else if (*p == L'l') {
            spec.size = spec.size == SizePrefix::Long ? SizePrefix::LongLong : SizePrefix::Long;
            ++p;
        } else if (*p == L'L' || *p == L'w' || *p == L'j' || *p == L'z' || *p == L't') {
            if (*p == L'j')
                spec.size = SizePrefix::LongLong;
            ++p;
        } else if (*p == L'I') {
            ++p;
            if (p[0] == L'6' && p[1] == L'4') {
                spec.size = SizePrefix::LongLong;
                p += 2;
            } else if (p[0] == L'3' && p[1] == L'2') {
                spec.size = SizePrefix::Long;
                p += 2;
            } else {
                spec.size = SizePrefix::Pointer;
            }
        } else {
            break;
        }
    }
    spec.type = *p;
    return spec;
}

} // namespace

std::wstring FormatString(const wchar_t* format, const FormatArg* args, size_t count) {
    std::wstring out;
    if (!format)
        return out;
    ArgReader reader(args, count);
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == L'%') {
            out += L'%';
            continue;
        }
        Spec spec = ParseSpec(p, reader);
        if (!spec.type)
            break;
        AppendArgument(out, spec, reader);
    }
    return out;
}

} // namespace platform
