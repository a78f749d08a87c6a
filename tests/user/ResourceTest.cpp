/*
 * Checks the resource functions from both ends: what the program's own resource table holds byte
 * for byte, and what the Win32 calls and CString return from it. Most tests go through small
 * helpers that find a resource, copy its bytes and view them as 16-bit words, so a whole layout
 * can be compared at once. Tests that add resources at run time do so under invented module
 * handles, a different one for each test, because the additions go into a registry shared by the
 * process. The CString tests also depend on the process-wide resource handle, which has to be put
 * back after use.
 */
#include "platform/base/String.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/LastError.h"
#include "platform/user/ResourceApi.h"
#include "platform/user/ResourceRegistrar.h"
#include "tests/fixtures/resources/ids.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Looks a resource up and copies its bytes. A resource that is not found gives an empty vector, so
// a caller's comparison fails instead of reading through a null pointer; an empty resource looks
// the same.
std::vector<BYTE> ResourceBytes(LPCWSTR name, LPCWSTR type, HMODULE module = nullptr) {
    const HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return std::vector<BYTE>(data, data + SizeofResource(module, found));
}

// Joins byte pairs with the low byte first, so {44, 1} becomes 44 + 256 = 300. An odd last byte is
// dropped, because the loop needs i + 1 to be inside the vector.
std::vector<WORD> Words(const std::vector<BYTE>& bytes) {
    std::vector<WORD> words;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(static_cast<WORD>(bytes[i] | (bytes[i + 1] << 8)));
    return words;
}

// Builds the string from the returned length, not from a terminator, so a failed load gives an
// empty string whatever the buffer holds.
std::wstring Loaded(UINT id) {
    wchar_t buffer[256];
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, buffer, 256);
    return std::wstring(buffer, length);
}

TEST(ResourceTest, StringsDecodeEscapesAndTextBeyondAscii) {
    EXPECT_EQ(Loaded(IDS_HELLO), L"Hello");
    EXPECT_EQ(Loaded(IDS_ESCAPES), L"Tab\there, \"quoted\", back\\slash\nnew line A\u00e9");
    EXPECT_EQ(Loaded(IDS_UMLAUTS), L"Größe änderung — ü");
    EXPECT_EQ(Loaded(IDS_NEXT_BLOCK), L"next block");
    // A character beyond the basic plane is a surrogate pair in the table and one wchar_t here.
    EXPECT_EQ(Loaded(IDS_ASTRAL), L"note \U0001D11E");
}

TEST(ResourceTest, MissingAndEmptyStringsLoadNothing) {
    // Filled beforehand so that the null at buffer[0] can only come from the failed call.
    wchar_t buffer[8] = L"junk";
    SetLastError(0);
    EXPECT_EQ(LoadStringW(nullptr, 4242, buffer, 8), 0);
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // In a block that exists: the string is there, and empty.
    EXPECT_EQ(LoadStringW(nullptr, IDS_EMPTY, buffer, 8), 0);
    // 105 / 16 + 1 = 7, the block that also holds IDS_HELLO, so here the block is found and only
    // its slot 9 has no text.
    EXPECT_EQ(LoadStringW(nullptr, 105, buffer, 8), 0);
}

TEST(ResourceTest, LoadStringCutsToTheBufferAndTerminates) {
    // Room for three characters and the terminator. With a size of 1 only the terminator fits, and
    // the call returns 0 although the string exists.
    wchar_t buffer[4];
    EXPECT_EQ(LoadStringW(nullptr, IDS_HELLO, buffer, 4), 3);
    EXPECT_STREQ(buffer, L"Hel");
    EXPECT_EQ(LoadStringW(nullptr, IDS_HELLO, buffer, 1), 0);
    EXPECT_STREQ(buffer, L"");
}

TEST(ResourceTest, LoadStringWithSizeZeroPointsIntoTheTable) {
    LPCWSTR text = nullptr;
    // With a size of 0 the buffer argument is taken as the address of a pointer, which receives
    // the place of the string in the table; hence the cast. The result is the full length, 18
    // units.
    EXPECT_EQ(LoadStringW(nullptr, IDS_UMLAUTS, reinterpret_cast<LPWSTR>(&text), 0), 18);
    ASSERT_NE(text, nullptr);
    // Table strings carry a count in front, so the length has to come from the call and not from a
    // search for a terminator.
    EXPECT_EQ(std::wstring(text, 18), L"Größe änderung — ü");
    LPCWSTR again = nullptr;
    LoadStringW(nullptr, IDS_UMLAUTS, reinterpret_cast<LPWSTR>(&again), 0);
    // The same address twice shows that the second call did not make a new copy.
    EXPECT_EQ(again, text);
}

TEST(ResourceTest, ThreadsLoadTheSameStrings) {
    const UINT ids[] = {IDS_HELLO, IDS_UMLAUTS, IDS_NEXT_BLOCK, IDS_ASTRAL};
    // Sized before the threads start. Each thread appends only to its own inner vector, so no lock
    // is needed.
    std::vector<std::vector<LPCWSTR>> seen(4);
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while the threads run; the rest
    // is captured by reference and outlives them through the join below.
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round)
                for (const UINT id : ids) {
                    LPCWSTR text = nullptr;
                    LoadStringW(nullptr, id, reinterpret_cast<LPWSTR>(&text), 0);
                    // The first round is enough to compare; the other 199 keep the threads loading
                    // at the same time.
                    if (round == 0)
                        seen[t].push_back(text);
                }
        });
    for (auto& thread : threads)
        thread.join();
    // Compares addresses, not text: every thread must have been given the same table.
    for (const auto& pointers : seen)
        EXPECT_EQ(pointers, seen[0]);
}

// LoadString reports FALSE for a string that is missing and also for one that is there but empty,
// so callers cannot tell the two apart.
TEST(ResourceTest, CStringLoadsThroughTheHook) {
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_ESCAPES));
    EXPECT_EQ(s, CString(L"Tab\there, \"quoted\", back\\slash\nnew line A\u00e9"));
    EXPECT_FALSE(s.LoadString(4242));
    EXPECT_FALSE(s.LoadString(IDS_EMPTY));
}

TEST(ResourceTest, CStringPrefersTheResourceHandleAndFallsBackToTheProgram) {
    const auto module = reinterpret_cast<HMODULE>(0x7500);
    // Block 7 of this module holds only string 100 (IDS_HELLO), as "Servus".
    std::vector<BYTE> block = {0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 'S', 0, 'e', 0, 'r', 0, 'v', 0, 'u', 0, 's', 0};
    // The bytes above cover indexes 0 to 4: four empty strings and \"Servus\". Eleven more zero
    // counts of two bytes each complete the sixteen strings of a block, 22 + 22 = 44 bytes.
    block.resize(block.size() + 2 * 11, 0);
    platform::user::AddResource(module, RT_STRING, MAKEINTRESOURCEW(7), block);

    AfxSetResourceHandle(module);
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_HELLO));
    EXPECT_EQ(s, CString(L"Servus"));
    EXPECT_TRUE(s.LoadString(IDS_NEXT_BLOCK)); // not in the module: the program's
    EXPECT_EQ(s, CString(L"next block"));
    // The handle is process-wide, so it must be reset or later CString loads would still find
    // \"Servus\". After null, the getter answers with the program's own module.
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
    EXPECT_TRUE(s.LoadString(IDS_HELLO));
    EXPECT_EQ(s, CString(L"Hello"));
}

TEST(ResourceTest, StringBlockHoldsSixteenCountedStrings) {
    // IDS_HELLO (100) lies in block 100 / 16 + 1 = 7 at index 4; IDS_LAST_OF_BLOCK (111) ends it.
    const std::vector<WORD> words = Words(ResourceBytes(MAKEINTRESOURCEW(7), RT_STRING));
    // Block 7 starts at string (7 - 1) * 16 = 96, so four zero counts for 96 to 99 come before the
    // count and text of 100.
    std::vector<WORD> expected = {0, 0, 0, 0, 5, 'H', 'e', 'l', 'l', 'o'};
    ASSERT_GE(words.size(), expected.size());
    EXPECT_EQ(std::vector<WORD>(words.begin(), words.begin() + expected.size()), expected);
    size_t pos = expected.size();
    // Entries 0 to 4 were compared above, so the walk goes on at entry 5.
    size_t index = 5;
    std::vector<WORD> lengths;
    while (pos < words.size()) {
        lengths.push_back(words[pos]);
        // Steps over the count word and as many units as it names; an empty string moves the
        // position by one word.
        pos += 1 + words[pos];
        ++index;
    }
    // Sixteen entries that end exactly at the last word mean that no string is missing and nothing
    // trails the block.
    EXPECT_EQ(index, 16u);
    EXPECT_EQ(pos, words.size());
    // 101 escapes (42 units), 102 umlauts (18), 103 empty, 104..110 absent, 111.
    EXPECT_EQ(lengths, (std::vector<WORD>{42, 18, 0, 0, 0, 0, 0, 0, 0, 0, 17}));
    // The astral string: "note " and a surrogate pair.
    const std::vector<WORD> last = Words(ResourceBytes(MAKEINTRESOURCEW(61205 / 16 + 1), RT_STRING));
    // 61205 = 3825 * 16 + 5, so five zero counts come first, then a count and seven units, then
    // ten zero counts.
    ASSERT_EQ(last.size(), 5u + 8u + 10u);
    EXPECT_EQ(std::vector<WORD>(last.begin() + 5, last.end() - 10),
              (std::vector<WORD>{7, 'n', 'o', 't', 'e', ' ', 0xD834, 0xDD1E}));
}

TEST(ResourceTest, LanguagesAreKeptApart) {
    // FindResourceExW takes the type before the name, FindResourceW the name before the type;
    // swapping them compiles, as both are LPCWSTR.
    const HRSRC neutral = FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(7), 0);
    const HRSRC german = FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(7), MAKELANGID(0x07, 0x01));
    ASSERT_NE(neutral, nullptr);
    ASSERT_NE(german, nullptr);
    EXPECT_NE(neutral, german);
    // Without a language the neutral block is chosen, although a German one exists under the same
    // name.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(7), RT_STRING), neutral);
    // Sixteen count words and five units of text: 32 + 10 = 42 bytes.
    EXPECT_EQ(SizeofResource(nullptr, german), 2u * 16 + 2 * 5);
    // Type and name exist here, so the error names the language as the missing part.
    EXPECT_EQ(FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(7), MAKELANGID(0x0C, 0x01)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}

TEST(ResourceTest, FindReportsWhatIsMissing) {
    struct Case {
        HMODULE module;
        LPCWSTR name;
        LPCWSTR type;
        LONG error;
    };
    // Each row fails at a different level: the name within a known type, a numbered type, a named
    // type, and a module that has no resources at all.
    const Case cases[] = {
        {nullptr, MAKEINTRESOURCEW(999), RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},
        {nullptr, MAKEINTRESOURCEW(IDR_MAIN), MAKEINTRESOURCEW(77), ERROR_RESOURCE_TYPE_NOT_FOUND},
        {nullptr, L"LOGO", L"GIF", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {reinterpret_cast<HMODULE>(0x5150), MAKEINTRESOURCEW(IDR_MAIN), RT_MENU,
         ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Cleared so that a code left by the previous row cannot pass for this one's.
        SetLastError(0);
        EXPECT_EQ(FindResourceW(c.module, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error));
    }
    // A handle that no lookup returned has size 0, and loading a null one gives null.
    EXPECT_EQ(SizeofResource(nullptr, reinterpret_cast<HRSRC>(0x1234)), 0u);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
}

TEST(ResourceTest, NamedResourcesMatchWithoutCase) {
    // Names and types given as text match in any case; finding the same handle again shows that it
    // is one entry and not a copy for each spelling.
    const HRSRC logo = FindResourceW(GetModuleHandleW(nullptr), L"logo", L"png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(FindResourceW(nullptr, L"LOGO", RT_PNG), logo);
    const std::vector<BYTE> bytes = ResourceBytes(L"Logo", RT_PNG);
    ASSERT_EQ(bytes.size(), 27u);
    // The eight bytes of the PNG signature come first, so the image file is stored from its very
    // first byte.
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0);
}

// Version, button width, button height and item count come first, then one command id for each
// item, with 0 for the separator.
TEST(ResourceTest, ToolbarIsTheWordsAsWritten) {
    EXPECT_EQ(Words(ResourceBytes(MAKEINTRESOURCEW(IDR_TOOLBAR), RT_TOOLBAR)),
              (std::vector<WORD>{1, 16, 15, 4, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_VIEW_TOOLBAR}));
}

TEST(ResourceTest, BitmapLosesItsFileHeaderAndRawDataStaysAsItIs) {
    const std::vector<BYTE> bitmap = ResourceBytes(MAKEINTRESOURCEW(IDB_SMALL), RT_BITMAP);
    // The 14 bytes of the BITMAPFILEHEADER are gone, so the data begins with the info header; 56
    // bytes are its 40 and 16 of pixels.
    ASSERT_EQ(bitmap.size(), 70u - 14u);
    EXPECT_EQ(bitmap[0], 40);  // BITMAPINFOHEADER.biSize
    EXPECT_EQ(bitmap[14], 24); // biBitCount
    // Seven bytes stay seven: raw data is not padded to an even size.
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEW(IDR_BLOB), RT_RCDATA), (std::vector<BYTE>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ResourceTest, IconsAndCursorsAreGroupsOfNumberedImages) {
    const std::vector<BYTE> group = ResourceBytes(MAKEINTRESOURCEW(IDI_DOT), RT_GROUP_ICON);
    const std::vector<WORD> header = Words(std::vector<BYTE>(group.begin(), group.begin() + 6));
    // Reserved word 0, type 1 for icons, and one image.
    EXPECT_EQ(header, (std::vector<WORD>{0, 1, 1}));
    ASSERT_EQ(group.size(), 6u + 14u);
    EXPECT_EQ(group[6], 1);   // width
    EXPECT_EQ(group[10], 1);  // planes
    EXPECT_EQ(group[12], 32); // bit count
    // An entry in a resource group ends with a 16-bit id at offset 12, here 6 + 12 = 18, where an
    // .ico file has a 32-bit file offset. The id leads to the image itself.
    const WORD iconId = static_cast<WORD>(group[18] | (group[19] << 8));
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEW(iconId), RT_ICON).size(), 48u);

    const std::vector<BYTE> cursors = ResourceBytes(MAKEINTRESOURCEW(IDC_DOT), RT_GROUP_CURSOR);
    ASSERT_EQ(cursors.size(), 6u + 14u);
    const std::vector<WORD> entry = Words(std::vector<BYTE>(cursors.begin() + 6, cursors.end()));
    // width, doubled height, planes, bit count, size (two words), id
    EXPECT_EQ(std::vector<WORD>(entry.begin(), entry.begin() + 6), (std::vector<WORD>{1, 2, 1, 32, 52, 0}));
    const std::vector<BYTE> cursor = ResourceBytes(MAKEINTRESOURCEW(entry[6]), RT_CURSOR);
    ASSERT_EQ(cursor.size(), 52u);
    // A cursor image starts with its hot spot as two words, which is why it has 52 bytes where the
    // icon has 48.
    EXPECT_EQ(Words(std::vector<BYTE>(cursor.begin(), cursor.begin() + 4)),
              (std::vector<WORD>{3, 4})); // hot spot
}

TEST(ResourceTest, ResourcesAddedAtRunTime) {
    const auto module = reinterpret_cast<HMODULE>(0x7000);
    platform::user::AddResource(module, RT_RCDATA, MAKEINTRESOURCEW(5), {1, 2, 3});
    platform::user::AddResource(module, L"Custom", L"first", {9});
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEW(5), RT_RCDATA, module), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(ResourceBytes(L"FIRST", L"custom", module), (std::vector<BYTE>{9}));
    // The addition belongs to its module only; the program does not see it.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(5), RT_RCDATA), nullptr);

    // Replacing keeps the old bytes readable for whoever holds them.
    const HRSRC old = FindResourceW(module, MAKEINTRESOURCEW(5), RT_RCDATA);
    const auto* oldBytes = static_cast<const BYTE*>(LockResource(LoadResource(module, old)));
    platform::user::AddResource(module, RT_RCDATA, MAKEINTRESOURCEW(5), {7});
    EXPECT_EQ(ResourceBytes(MAKEINTRESOURCEW(5), RT_RCDATA, module), (std::vector<BYTE>{7}));
    // Read after the replacement through the pointer taken before it.
    EXPECT_EQ(oldBytes[2], 3);

    // A string block added at run time serves LoadStringW.
    std::vector<BYTE> block;
    // Block 1 holds strings 0 to 15, so the text at index 3 is string 3; the other fifteen are a
    // zero count of two bytes each.
    for (int i = 0; i < 16; ++i) {
        const std::u16string text = i == 3 ? u"run time" : u"";
        block.push_back(static_cast<BYTE>(text.size()));
        block.push_back(0);
        for (const char16_t c : text) {
            // Keeping only the low byte is enough because the text is ASCII; the high byte follows
            // as 0.
            block.push_back(static_cast<BYTE>(c));
            block.push_back(0);
        }
    }
    platform::user::AddResource(module, RT_STRING, MAKEINTRESOURCEW(1), block);
    wchar_t buffer[32];
    EXPECT_EQ(LoadStringW(module, 3, buffer, 32), 8);
    EXPECT_STREQ(buffer, L"run time");
}

TEST(ResourceTest, MalformedStringBlockIsRefused) {
    const auto module = reinterpret_cast<HMODULE>(0x7100);
    // Claims 200 units where 2 follow.
    platform::user::AddResource(module, RT_STRING, MAKEINTRESOURCEW(1), {200, 0, 'a', 0, 'b', 0});
    wchar_t buffer[8];
    // String 0 is not cut to the two units present, and string 5 cannot be reached, since its
    // place depends on the false count before it.
    EXPECT_EQ(LoadStringW(module, 0, buffer, 8), 0);
    EXPECT_EQ(LoadStringW(module, 5, buffer, 8), 0);
}

TEST(ResourceTest, EnumeratesNamesThenNumbers) {
    const auto module = reinterpret_cast<HMODULE>(0x7200);
    for (LPCWSTR name :
         std::initializer_list<LPCWSTR>{MAKEINTRESOURCEW(9), L"beta", MAKEINTRESOURCEW(3), L"Alpha"})
        platform::user::AddResource(module, RT_RCDATA, name, {0});
    std::vector<std::wstring> seen;
    // Captures nothing, so that it converts to the plain function pointer the call expects; the
    // vector travels through the LONG_PTR instead.
    const auto collect = [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
        auto* out = reinterpret_cast<std::vector<std::wstring>*>(param);
        // A numbered name is an integer in a pointer's clothes and must be tested before it is
        // read as text.
        out->push_back(IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
        return TRUE;
    };
    EXPECT_TRUE(EnumResourceNamesW(module, RT_RCDATA, collect, reinterpret_cast<LONG_PTR>(&seen)));
    // Names come back in upper case and sorted, then the numbers ascending, whatever the order of
    // adding.
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"ALPHA", L"BETA", L"3", L"9"}));
    EXPECT_FALSE(EnumResourceNamesW(module, RT_MENU, collect, reinterpret_cast<LONG_PTR>(&seen)));
}

} // namespace
