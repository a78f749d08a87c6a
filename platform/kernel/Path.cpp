/*
 * Builds, splits and measures paths by rules that follow from their first two characters. Callers
 * must therefore pass a path from its root: a piece such as "share\dir" is treated as local.
 */
#include "platform/kernel/Path.h"

#include "platform/base/TextCodec.h"

namespace platform::path {

bool IsUnc(std::wstring_view path) {
    return path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
}

wchar_t SeparatorOf(std::wstring_view path) {
    return IsUnc(path) ? kUncSeparator : kLocalSeparator;
}

bool EndsWithSeparator(std::wstring_view path) {
    return !path.empty() && path.back() == SeparatorOf(path);
}

CString Join(std::wstring_view dir, std::wstring_view name) {
    std::wstring joined;
    joined.reserve(dir.size() + 1 + name.size());
    joined.append(dir);
    // Without the empty check, joining "" and "b" would give the absolute path "/b".
    if (!dir.empty() && !EndsWithSeparator(dir)) {
        joined.push_back(SeparatorOf(dir));
    }
    joined.append(name);
    return CString(std::move(joined));
}

FolderAndName SplitLast(std::wstring_view path) {
    // In "/home/a/b.mp3" the cut is at 7, giving "/home/a/" and "b.mp3".
    const std::size_t cut = path.rfind(SeparatorOf(path));
    if (cut == std::wstring_view::npos) {
        return {CString(), CString(path)};
    }
    return {CString(path.substr(0, cut + 1)), CString(path.substr(cut + 1))};
}

std::size_t NameLength(std::wstring_view folder, std::wstring_view name) {
    // An "é" counts as one on a share and two locally.
    return IsUnc(folder) ? text::WideToUtf16(name).size() : text::WideToUtf8(name).size();
}

const wchar_t* NameLengthUnit(std::wstring_view folder) {
    return IsUnc(folder) ? L"characters" : L"bytes";
}

} // namespace platform::path
