/*
 * Turns filter lists, masks and typed names into the patterns and absolute paths that the dialog
 * works with. Nothing is kept between calls. ResolveTypedPath is the centre: ParentFolder and
 * HomeFolder go through it too, so their results share one form, with a leading slash and no
 * doubled or trailing ones, and can be compared as text. It works on the text alone, while
 * IsFolder and PathExists ask the file system. SplitPatterns serves both the filter list and a
 * typed mask.
 */
#include "platform/controls/FileDialogNames.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Path.h"

#include <cstdlib>
#include <unistd.h>

namespace platform::controls {
namespace {

std::vector<std::wstring> SplitSteps(std::wstring_view path) {
    std::vector<std::wstring> steps;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(path::kLocalSeparator, start), path.size());
        // Empty steps are skipped, so "/home//a/" gives just "home" and "a".
        if (end > start) {
            steps.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return steps;
}

} // namespace

std::vector<FileFilter> ParseFilterList(LPCWSTR list) {
    std::vector<FileFilter> filters;
    if (list == nullptr) {
        return filters;
    }
    while (*list != L'\0') {
        FileFilter filter;
        filter.description = list;
        list += filter.description.size() + 1;
        // The view ends at the first terminator, so the pointer moves on one string at a time.
        // "Text\0*.txt;*.md\0\0" gives one filter with two patterns.
        const std::wstring_view patterns = list;
        if (patterns.empty()) {
            break;
        }
        filter.patterns = SplitPatterns(patterns);
        list += patterns.size() + 1;
        filters.push_back(std::move(filter));
    }
    return filters;
}

std::wstring BareExtension(std::wstring_view extension) {
    // Only the leading stars and dots go: "*.tar.gz" gives "tar.gz", and "*.*" gives nothing.
    const size_t start = extension.find_first_not_of(L"*.");
    return start == std::wstring_view::npos ? std::wstring() : std::wstring(extension.substr(start));
}

std::wstring ExtensionToAdd(const FileFilter* filter, LPCWSTR defaultExtension) {
    if (defaultExtension == nullptr) {
        return {};
    }
    if (filter != nullptr && filter->patterns.size() == 1) {
        const std::wstring& pattern = filter->patterns.front();
        // "*.html" gives "html" even if the default is "txt". "*.*" still has a wildcard after its
        // first two characters, so the default is used.
        if (pattern.starts_with(L"*.") && !HasWildcards(std::wstring_view(pattern).substr(2))) {
            return pattern.substr(2);
        }
    }
    return BareExtension(defaultExtension);
}

bool HasExtension(std::wstring_view name) {
    // The string is held in a variable because the view below points into it.
    const CString lastName = path::SplitLast(name).name;
    const std::wstring_view last = lastName.GetString();
    const size_t dot = last.rfind(L'.');
    return dot != std::wstring_view::npos && dot > 0 && dot + 1 < last.size();
}

bool HasWildcards(std::wstring_view text) {
    return text.find_first_of(L"*?") != std::wstring_view::npos;
}

std::vector<std::wstring> SplitPatterns(std::wstring_view patterns) {
    std::vector<std::wstring> out;
    size_t start = 0;
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(L';', start), patterns.size());
        std::wstring_view one = patterns.substr(start, end - start);
        const size_t first = one.find_first_not_of(L' ');
        // Blank pieces are dropped: " *.txt ; ;*.md" gives "*.txt" and "*.md".
        if (first != std::wstring_view::npos) {
            one = one.substr(first, one.find_last_not_of(L' ') - first + 1);
            out.emplace_back(one);
        }
        start = end + 1;
    }
    return out;
}

std::wstring ResolveTypedPath(std::wstring_view folder, std::wstring_view typed) {
    std::wstring whole;
    // Only "~" alone or before a slash means home; "~name" is an ordinary relative name. The
    // doubled slash this can produce disappears in SplitSteps.
    if (typed == L"~" || typed.starts_with(L"~/")) {
        whole = HomeFolder() + L"/" + std::wstring(typed.substr(1));
    } else if (typed.starts_with(path::kLocalSeparator)) {
        whole = typed;
    } else {
        whole = std::wstring(folder) + L"/" + std::wstring(typed);
    }
    std::vector<std::wstring> kept;
    for (std::wstring& step : SplitSteps(whole)) {
        // In "/home/a", "../b/./c" becomes "/home/b/c". A ".." at the root has nothing to remove
        // and is ignored. Symbolic links are not followed, so ".." removes the name before it.
        if (step == L"..") {
            if (!kept.empty()) {
                kept.pop_back();
            }
        } else if (step != L".") {
            kept.push_back(std::move(step));
        }
    }
    std::wstring resolved;
    for (const std::wstring& step : kept) {
        resolved += L"/" + step;
    }
    return resolved.empty() ? L"/" : resolved;
}

std::wstring ParentFolder(std::wstring_view path) {
    // The path itself serves as the folder: "/home/a/notes.txt/.." resolves to "/home/a", whether
    // or not the file exists.
    return ResolveTypedPath(path, L"..");
}

std::wstring HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or relative HOME falls back to the root.
    return home != nullptr && *home == '/' ? ResolveTypedPath(L"/", text::Utf8ToWide(home)) : L"/";
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring WorkingFolder() {
    char buffer[4096];
    // getcwd fails when the path does not fit the buffer or the folder has been removed; home is
    // used then.
    return getcwd(buffer, sizeof(buffer)) != nullptr ? text::Utf8ToWide(buffer) : HomeFolder();
}

} // namespace platform::controls
