/*
 * Expands a printf-style format into wide text from typed arguments. FormatString copies ordinary
 * characters and, at each '%', has ParseConversion read the flags, width, precision and size, then
 * AppendArgument chooses how to print. One ArgReader is shared by both steps, so '*' widths and
 * precisions take their arguments before the value they apply to. Numbers are rendered by snprintf
 * from a rebuilt narrow conversion, while text and characters are padded here. The kind stored in
 * each argument, not the format, decides how its value is read.
 */
#include "platform/base/StringFormat.h"

#include "platform/base/TextCodec.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace platform {
namespace {

// Pointer stands for a bare I. BitsOf treats it like Long and None: the argument keeps its own
// width.
enum class SizePrefix { None, Char, Short, Long, LongLong, Pointer };

// One parsed conversion. A width or precision of -1 means none was given, which differs from an
// explicit 0. The flags are kept narrow because they are pasted into an snprintf format.
struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    SizePrefix size = SizePrefix::None;
    wchar_t type = 0;
};

// Hands out the arguments in order. It borrows the caller's array, which must outlive it.
class ArgReader {
public:
    ArgReader(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
    // Past the end it keeps returning an empty argument of kind None, which prints as 0 for a
    // number and as "(null)" for text.
    const FormatArg& Next() {
        static const FormatArg none;
        return m_next < m_count ? m_args[m_next++] : none;
    }

private:
    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
};

// Reads decimal digits and leaves p on the first character that is not one; with no digits the
// result is 0.
int ReadNumber(const wchar_t*& p) {
    long long n = 0;
    while (*p >= L'0' && *p <= L'9') {
        // Further digits are skipped but no longer counted once n reaches 100000, so the result
        // stays below 1000000 and fits an int: "1234567" gives 123456.
        if (n < 100000)
            n = n * 10 + (*p - L'0');
        ++p;
    }
    return static_cast<int>(n);
}

// Reads an argument as an integer according to its stored kind. Text and empty arguments give 0,
// so the union is never read through the wrong member.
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
unsigned long long BitsOf(const FormatArg& a, const Conversion& conv, bool asSigned, long long& signedValue) {
    // Integers carry their own byte count; the other kinds leave width at 0 and are taken as 8
    // bytes.
    int width = a.width > 0 ? a.width : 8;
    switch (conv.size) {
    case SizePrefix::Char:
        width = 1;
        break;
    case SizePrefix::Short:
        width = 2;
        break;
    // A wider prefix does not widen a smaller argument: an int of -1 under %llx keeps 4 bytes and
    // prints ffffffff.
    case SizePrefix::LongLong:
        width = width < 8 ? width : 8;
        break;
    default:
        break;
    }
    // IntegerOf sign-extends a negative int to 64 bits, so the upper bytes are masked off again.
    // At 8 bytes the mask is skipped, as shifting by 64 is undefined.
    unsigned long long bits = static_cast<unsigned long long>(IntegerOf(a));
    if (width < 8)
        bits &= (1ULL << (width * 8)) - 1;
    signedValue = static_cast<long long>(bits);
    // Copies the sign bit upwards: with %hd, 0xFFFF has bit 15 set, so the bits above are filled
    // with ones and the value becomes -1.
    if (asSigned && width < 8 && (bits >> (width * 8 - 1)) & 1)
        signedValue = static_cast<long long>(bits | ~((1ULL << (width * 8)) - 1));
    return bits;
}

// Rebuilds the conversion for snprintf: flag '-', width 8, no precision and "lld" give "%-8lld".
std::string NarrowFormat(const Conversion& conv, const char* lengthAndType) {
    std::string s = "%" + conv.flags;
    if (conv.width >= 0)
        s += std::to_string(conv.width);
    if (conv.precision >= 0)
        s += "." + std::to_string(conv.precision);
    return s + lengthAndType;
}

// The value's type must match conv: a 64-bit integer for an "ll" conversion, a double for a
// floating-point one. When snprintf reports an error, nothing is appended.
void AppendPrintf(std::wstring& out, const std::string& conv, auto value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, conv.c_str(), value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof small) {
        for (int k = 0; k < n; ++k)
            out += static_cast<wchar_t>(static_cast<unsigned char>(small[k]));
        return;
    }
    // snprintf returned the full length without the terminator, so the second pass gets one
    // character more and cannot be cut short.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), conv.c_str(), value);
    for (int k = 0; k < n; ++k)
        out += static_cast<wchar_t>(static_cast<unsigned char>(big[k]));
}

// Pads to the width but never shortens: "abc" at width 5 gives "  abc", with '-' "abc  ", with '0'
// "00abc". When both flags are present, '-' wins and the fill is spaces.
void AppendPadded(std::wstring& out, std::wstring_view text, const Conversion& conv) {
    const size_t width = conv.width > 0 ? static_cast<size_t>(conv.width) : 0;
    const size_t pad = width > text.size() ? width - text.size() : 0;
    const bool left = conv.flags.find('-') != std::string::npos;
    const wchar_t fill = (!left && conv.flags.find('0') != std::string::npos) ? L'0' : L' ';
    if (!left)
        out.append(pad, fill);
    out += text;
    if (left)
        out.append(pad, L' ');
}

// The argument's kind decides between wide and UTF-8 text, so %s and %S print either one
// correctly. A null pointer or an argument that is not text prints as "(null)".
void AppendText(std::wstring& out, const FormatArg& a, const Conversion& conv) {
    // Owns the decoded text that the view below may point into, so it has to live until
    // AppendPadded returns.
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
    // The cut comes after decoding, so the precision counts wide characters rather than UTF-8
    // bytes.
    if (conv.precision >= 0 && text.size() > static_cast<size_t>(conv.precision))
        text = text.substr(0, static_cast<size_t>(conv.precision));
    AppendPadded(out, text, conv);
}

void AppendInteger(std::wstring& out, const FormatArg& a, const Conversion& conv) {
    const bool isSigned = conv.type == L'd' || conv.type == L'i';
    long long signedValue;
    unsigned long long bits = BitsOf(a, conv, isSigned, signedValue);
    // BitsOf has already applied the size prefix and the value is now 64 bits wide, so the
    // conversion handed to snprintf always says "ll", whatever the format said.
    char conversion[4] = {'l', 'l', static_cast<char>(conv.type), '\0'};
    if (isSigned)
        AppendPrintf(out, NarrowFormat(conv, conversion), signedValue);
    else
        AppendPrintf(out, NarrowFormat(conv, conversion), bits);
}

// Consumes one argument for each known conversion, including %n, so that later conversions stay in
// step with their arguments.
void AppendArgument(std::wstring& out, const Conversion& conv, ArgReader& args) {
    switch (conv.type) {
    case L'd':
    case L'i':
    case L'u':
    case L'o':
    case L'x':
    case L'X':
        AppendInteger(out, args.Next(), conv);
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
        // An integer passed to a floating-point conversion is converted by value, so 3 under %f
        // prints 3.000000.
        double v = a.kind == FormatArg::Kind::Double ? a.d : static_cast<double>(IntegerOf(a));
        char conversion[2] = {static_cast<char>(conv.type), '\0'};
        AppendPrintf(out, NarrowFormat(conv, conversion), v);
        break;
    }
    case L'c':
    case L'C': {
        wchar_t ch = static_cast<wchar_t>(IntegerOf(args.Next()));
        AppendPadded(out, std::wstring_view(&ch, 1), conv);
        break;
    }
    case L's':
    case L'S':
        AppendText(out, args.Next(), conv);
        break;
    case L'p': {
        const FormatArg& a = args.Next();
        // The written flags, width and precision are replaced: a pointer prints as zero-padded
        // upper-case hex at full pointer size, 16 digits where pointers have 8 bytes.
        Conversion hex = conv;
        hex.flags = "0";
        hex.width = static_cast<int>(sizeof(void*) * 2);
        hex.precision = -1;
        AppendPrintf(out, NarrowFormat(hex, "llX"), static_cast<unsigned long long>(IntegerOf(a)));
        break;
    }
    case L'n':
        args.Next(); // writing through an argument is never honoured
        break;
    // An unknown conversion is echoed without its flags, width and size, and takes no value
    // argument: "%5q" gives "%q".
    default:
        out += L'%';
        out += conv.type;
        break;
    }
}

// Parses the part of a conversion after '%'; p is left on the conversion character.
Conversion ParseConversion(const wchar_t*& p, ArgReader& args) {
    Conversion conv;
    // wcschr also finds the terminator, hence the test of *p first. A leading 0 is taken as a flag
    // here, so "%05d" has flag 0 and width 5.
    while (*p && std::wcschr(L"-+ #0", *p))
        conv.flags += static_cast<char>(*p++);
    if (*p == L'*') {
        ++p;
        long long w = IntegerOf(args.Next());
        // As in printf, a negative '*' width means left alignment in its absolute value: -8 acts
        // like "%-8".
        if (w < 0) {
            conv.flags += '-';
            w = -w;
        }
        conv.width = static_cast<int>(w < 100000 ? w : 100000);
    } else if (*p >= L'0' && *p <= L'9') {
        conv.width = ReadNumber(p);
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            ++p;
            long long prec = IntegerOf(args.Next());
            // A negative '*' precision counts as none given, while a '.' without digits gives
            // precision 0.
            conv.precision = prec < 0 ? -1 : static_cast<int>(prec < 100000 ? prec : 100000);
        } else {
            conv.precision = ReadNumber(p);
        }
    }
    // Prefixes add up over the rounds: one h means Short and a second Char, one l means Long and a
    // second LongLong.
    for (;;) {
        if (*p == L'h') {
            conv.size = conv.size == SizePrefix::Short ? SizePrefix::Char : SizePrefix::Short;
            ++p;
        } else if (*p == L'l') {
            conv.size = conv.size == SizePrefix::Long ? SizePrefix::LongLong : SizePrefix::Long;
            ++p;
        } else if (*p == L'L' || *p == L'w' || *p == L'j' || *p == L'z' || *p == L't') {
            // Of these prefixes only j changes the size; the others are skipped, since the
            // argument knows its own width.
            if (*p == L'j')
                conv.size = SizePrefix::LongLong;
            ++p;
        } else if (*p == L'I') {
            ++p;
            if (p[0] == L'6' && p[1] == L'4') {
                conv.size = SizePrefix::LongLong;
                p += 2;
            } else if (p[0] == L'3' && p[1] == L'2') {
                conv.size = SizePrefix::Long;
                p += 2;
            } else {
                conv.size = SizePrefix::Pointer;
            }
        } else {
            break;
        }
    }
    // Zero when the format ended inside the conversion; p then rests on the terminator.
    conv.type = *p;
    return conv;
}

} // namespace

// A null format gives an empty string.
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
        Conversion conv = ParseConversion(p, reader);
        // The loop has to stop here, because its ++p would step over the terminator. An unfinished
        // conversion at the end prints nothing.
        if (!conv.type)
            break;
        AppendArgument(out, conv, reader);
    }
    return out;
}

} // namespace platform
