#include "app/ResultMarkup.h"

#include <cwchar>
#include <string>
#include <utility>

namespace resultmarkup {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Characters an XML document may not hold even as references: controls other than tab and line
// breaks, the two non-characters at the end of the basic plane, and lone surrogates, which stand
// for bytes of a file name that are not UTF-8 and would otherwise go into the file as those raw
// bytes. Such a name comes back from the file changed, so its entry is not found again.
bool IsNotXmlCharacter(wchar_t ch) {
    return (ch < 0x20 && ch != L'\t' && ch != L'\n' && ch != L'\r') || (ch >= 0xD800 && ch <= 0xDFFF) ||
           ch == 0xFFFE || ch == 0xFFFF;
}

const struct {
    std::wstring_view reference;
    wchar_t ch;
} kNamed[] = {{L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};

// The character of the numeric reference at the start of text ("&#9;", "&#x41;"), and its length.
bool ReadNumeric(std::wstring_view text, wchar_t& ch, std::size_t& length) {
    if (text.size() < 4 || text[1] != L'#')
        return false;
    const bool hex = text[2] == L'x' || text[2] == L'X';
    std::size_t i = hex ? 3 : 2;
    unsigned long value = 0;
    const std::size_t first = i;
    for (; i < text.size() && i < first + 8; ++i) {
        const wchar_t c = text[i];
        int digit = -1;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (hex && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (hex && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
    }
    if (i == first || i >= text.size() || text[i] != L';' || value == 0 || value > 0x10FFFF)
        return false;
    ch = static_cast<wchar_t>(value);
    length = i + 1;
    return true;
}

} // namespace

void AppendEscaped(std::wstring& line, std::wstring_view text) {
    for (const wchar_t ch : text) {
        switch (ch) {
        case L'&':
            line += L"&amp;";
            break;
        case L'<':
            line += L"&lt;";
            break;
        case L'>':
            line += L"&gt;";
            break;
        case L'"':
            line += L"&quot;";
            break;
        case L'\'':
            line += L"&#39;";
            break;
        case L'\t':
            line += L"&#9;";
            break;
        case L'\n':
            line += L"&#10;";
            break;
        case L'\r':
            line += L"&#13;";
            break;
        default:
            line += IsNotXmlCharacter(ch) ? kReplacement : ch;
        }
    }
}

CString Unescape(const CString& text) {
    const std::wstring_view in = text.View();
    std::wstring out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] == L'&') {
            const std::wstring_view rest = in.substr(i);
            wchar_t ch = 0;
            std::size_t length = 0;
            for (const auto& named : kNamed)
                if (rest.starts_with(named.reference)) {
                    ch = named.ch;
                    length = named.reference.size();
                }
            if (length != 0 || ReadNumeric(rest, ch, length)) {
                out += ch;
                i += length;
                continue;
            }
        }
        out += in[i++];
    }
    return CString(std::move(out));
}

void AppendOneLine(std::wstring& line, std::wstring_view text) {
    for (const wchar_t ch : text)
        line += ch == L'\t' || ch == L'\n' || ch == L'\r' ? L' ' : ch;
}

} // namespace resultmarkup
