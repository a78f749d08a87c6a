// What the open and save dialog makes of filter lists, default extensions, typed names and a
// folder's entries, without the dialog.

#include "platform/controls/FileDialogNames.h"
#include "platform/controls/FolderContents.h"
#include "tests/support/TempDir.h"

#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace platform::controls;

TEST(FileDialogNamesTest, FilterListsSplitIntoDescriptionsAndPatterns) {
    // The list is description and pattern strings in turn, each ended by a null, with an empty
    // string closing it. Patterns split at the semicolon and lose the space after it, while the
    // description keeps its own text, parentheses included.
    const auto filters = ParseFilterList(L"Web Page (*.html;*.htm)\0*.html; *.htm\0All\0*.*\0\0");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, L"Web Page (*.html;*.htm)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::wstring>{L"*.html", L"*.htm"}));
    EXPECT_EQ(filters[1].patterns, (std::vector<std::wstring>{L"*.*"}));
    EXPECT_TRUE(ParseFilterList(nullptr).empty());
    EXPECT_EQ(ParseFilterList(L"Lonely\0\0").size(), 0u) << "a description without patterns ends the list";
}

TEST(FileDialogNamesTest, TheExtensionAddedFollowsTheTypeElseTheDefault) {
    const FileFilter m3u{L"Mp3 List", {L"*.m3u"}};
    const FileFilter all{L"All", {L"*.*"}};
    const FileFilter web{L"Web", {L"*.html", L"*.htm"}};
    struct Case {
        const FileFilter* filter;
        LPCWSTR defaultExtension;
        std::wstring added;
    };
    // A filter with one definite extension wins, so m3u beats the default txt. "*.*" or several
    // patterns leave the choice to the default, which is how the web filter yields txt. The
    // default may be written "*.txt", ".txt" or "ovp". With no default nothing is added, even when
    // the filter names an extension.
    for (const Case& c :
         {Case{&m3u, L"*.txt", L"m3u"}, Case{&all, L"*.txt", L"txt"}, Case{&web, L".txt", L"txt"},
          Case{nullptr, L"ovp", L"ovp"}, Case{&m3u, nullptr, L""}, Case{nullptr, L"*.", L""}}) {
        EXPECT_EQ(ExtensionToAdd(c.filter, c.defaultExtension), c.added)
            << (c.defaultExtension != nullptr ? c.defaultExtension : L"(none)");
    }
}

// The dot counts in the last path component alone, and neither as its first nor as its last
// character. That is why "/a/b.c/list" and ".profile" have no extension.
TEST(FileDialogNamesTest, NamesWithAndWithoutExtensions) {
    EXPECT_TRUE(HasExtension(L"list.m3u"));
    EXPECT_TRUE(HasExtension(L"/a/b.c/list.m3u"));
    EXPECT_FALSE(HasExtension(L"/a/b.c/list"));
    EXPECT_FALSE(HasExtension(L".profile"));
    EXPECT_FALSE(HasExtension(L"name."));
    EXPECT_TRUE(HasWildcards(L"*.md"));
    EXPECT_FALSE(HasWildcards(L"notes.md"));
}

TEST(FileDialogNamesTest, TypedPathsResolveAgainstTheFolderShown) {
    const char* savedHome = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string home = savedHome != nullptr ? savedHome : "";
    setenv("HOME", "/home/user", 1);
    struct Case {
        std::wstring folder, typed, resolved;
    };
    // Relative names join the folder shown, so "../b/./c/" from "/home/a" becomes "/home/b/c". An
    // absolute name ignores the folder, doubled and trailing slashes go, ".." at the root stays
    // there, and "~" takes the HOME set above.
    for (const Case& c :
         {Case{L"/home/a", L"b.txt", L"/home/a/b.txt"}, Case{L"/home/a", L"../b/./c/", L"/home/b/c"},
          Case{L"/home/a", L"/srv//data/", L"/srv/data"}, Case{L"/", L"..", L"/"},
          Case{L"/tmp", L"~", L"/home/user"}, Case{L"/tmp", L"~/music/x.m3u", L"/home/user/music/x.m3u"}}) {
        EXPECT_EQ(ResolveTypedPath(c.folder, c.typed), c.resolved) << c.typed;
    }
    EXPECT_EQ(ParentFolder(L"/home/a"), L"/home");
    EXPECT_EQ(ParentFolder(L"/"), L"/");
    setenv("HOME", home.c_str(), 1);
}

TEST(FileDialogNamesTest, AFolderListsFoldersFirstAndFilesByMaskWithoutHiddenOnes) {
    testsupport::TempDir dir;
    for (const char* folder : {"beta", "Alpha", ".cache"}) {
        std::filesystem::create_directory(dir / folder);
    }
    for (const char* file : {"b.txt", "A.TXT", "c.md", ".hidden.txt"}) {
        // The temporary stream closes at the end of the statement, so the four bytes are written
        // before the folder is read.
        std::ofstream(dir / file) << "text";
    }
    const std::wstring folder = dir.Path().wstring();

    const auto names = [](const FolderContents& contents) {
        std::vector<std::wstring> out;
        for (const FolderEntry& entry : contents.entries) {
            out.push_back(entry.name);
        }
        return out;
    };
    // The mask applies to files and ignores case: "A.TXT" matches "*.txt", and both visible
    // folders are listed although neither matches.
    const FolderContents text = ReadFolder(folder, {L"*.txt"}, false);
    EXPECT_EQ(text.error, 0u);
    EXPECT_EQ(names(text), (std::vector<std::wstring>{L"Alpha", L"beta", L"A.TXT", L"b.txt"}));
    EXPECT_TRUE(text.entries[0].folder);
    EXPECT_EQ(text.entries[3].size, 4u);
    // An empty mask list lets every file through: two folders and three files, with the two dot
    // names still left out.
    EXPECT_EQ(names(ReadFolder(folder, {}, false)).size(), 5u);
    // Passing true leaves out files even when they match the mask.
    EXPECT_EQ(names(ReadFolder(folder, {L"*.txt"}, true)), (std::vector<std::wstring>{L"Alpha", L"beta"}));

    const FolderContents missing = ReadFolder(folder + L"/gone", {}, false);
    EXPECT_EQ(missing.error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(missing.entries.empty());
    // The temporary folder's path differs from run to run, so the check looks for its fixed tail,
    // the closing quote and the colon before the reason.
    EXPECT_NE(FolderErrorText(folder + L"/gone", missing.error).find(L"/gone\": "), std::wstring::npos);
}

} // namespace
