// The file-type icon cache: one entry per type in lower case, the two fixed entries, keys the shell
// has no icon for on the unknown type's entry, and the image lists kept in step with the entries.

#include "app/ShellList.h"
#include "tests/afx/AfxTestWindows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(ShellListTest, OneEntryPerTypeWhateverTheCaseAndKeysInStepWithBothLists) {
    CShellList cache;
    ASSERT_TRUE(cache.Create());
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(cache.FindKey(L"*"), CShellList::kUnknownType);
    EXPECT_EQ(cache.FindKey(L"."), CShellList::kFolder);

    struct Case {
        const wchar_t* name;
        const wchar_t* sameAs; // a name met before whose entry it shares ("*": the unknown type's), or
                               // null for a new entry
    };
    const Case cases[] = {
        {L"a.TXT", nullptr},
        {L"b.txt", L"a.TXT"},
        {L"archive.tar.GZ", nullptr},
        {L"c.gz", L"archive.tar.GZ"},
        {L"Makefile", nullptr}, // no dot: the whole name is the key
        {L"MAKEFILE", L"Makefile"},
        {L"README", nullptr},
        {L"photo.jpg", nullptr},
        {L"photo.JPEG", L"photo.jpg"}, // another extension of the same type
        // The shell has no picture for these: they show as the unknown type, adding nothing, however
        // many of them a search finds.
        {L"x.no-such-type-here", L"*"},
        {L"3f2a9c0d1e7b", L"*"},
        {L"9e01b2c3d4f5", L"*"},
    };
    std::map<std::wstring, int> seen{{L"*", CShellList::kUnknownType}};
    for (const Case& c : cases) {
        const int before = cache.GetCount();
        const int index = cache.GetIconIndex(c.name);
        seen[c.name] = index;
        if (c.sameAs != nullptr) {
            EXPECT_EQ(index, seen[c.sameAs]) << c.name;
            EXPECT_EQ(cache.GetCount(), before) << c.name;
        } else {
            EXPECT_EQ(index, before) << c.name << " gets a new entry at the end";
        }
    }
    EXPECT_EQ(cache.FindKey(L".TXT"), seen[L"a.TXT"]);
    EXPECT_EQ(cache.FindKey(L"makefile"), seen[L"Makefile"]);
    EXPECT_EQ(cache.FindKey(L"3F2A9C0D1E7B"), CShellList::kUnknownType);
    EXPECT_EQ(cache.GetSmallList().GetImageCount(), cache.GetCount());
    EXPECT_EQ(cache.GetLargeList().GetImageCount(), cache.GetCount());
    int cx = 0, cy = 0;
    ImageList_GetIconSize(cache.GetSmallList(), &cx, &cy);
    EXPECT_EQ(cx, 16);
    ImageList_GetIconSize(cache.GetLargeList(), &cx, &cy);
    EXPECT_EQ(cx, 32);
    // Icons drawn over any background keep their own see-through parts.
    EXPECT_EQ(cache.GetSmallList().GetBkColor(), CLR_NONE);
    EXPECT_EQ(cache.GetLargeList().GetBkColor(), CLR_NONE);
}

TEST(ShellListTest, CreatingAgainStartsOverWithTheFixedEntries) {
    CShellList cache;
    ASSERT_TRUE(cache.Create());
    cache.GetIconIndex(L"a.txt");
    ASSERT_TRUE(cache.Create());
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(cache.GetSmallList().GetImageCount(), 2);
    EXPECT_EQ(cache.FindKey(L".txt"), -1);
}

} // namespace
