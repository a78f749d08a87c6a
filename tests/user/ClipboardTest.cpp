/*
 * Exercises the clipboard through its public calls: who may open it, who owns it, how text is
 * converted, and how registered formats and file drops are encoded. Recorder supplies the windows
 * and the log of messages they were sent. The clipboard is shared by all these tests, so each one
 * closes what it opens and those that store data empty it first. A block belongs to the test until
 * SetClipboardData accepts it, and to the clipboard from then on.
 */
#include "tests/user/Recorder.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/LastError.h"
#include "platform/user/Clipboard.h"
#include "platform/user/ClipboardExchange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using usertest::Entry;
using usertest::Recorder;

namespace {

// The size counts the terminator, and wcscpy writes it. The caller owns the block and must either
// free it or hand it to the clipboard.
HGLOBAL WideBlock(const std::wstring& text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::wcscpy(static_cast<wchar_t*>(GlobalLock(block)), text.c_str());
    GlobalUnlock(block);
    return block;
}

HGLOBAL NarrowBlock(const std::string& text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::strcpy(static_cast<char*>(GlobalLock(block)), text.c_str());
    GlobalUnlock(block);
    return block;
}

std::vector<UINT> EnumeratedFormats() {
    std::vector<UINT> formats;
    // Each call is given the format found before it. Zero both starts the walk and ends it, and
    // the clipboard has to be open throughout.
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) {
        formats.push_back(f);
    }
    return formats;
}

} // namespace

TEST(ClipboardTest, OneOpenerAtATime) {
    Recorder recorder({});
    const HWND a = recorder.Create();
    const HWND b = recorder.Create();
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    const HGLOBAL refused = NarrowBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr);
    // The clipboard was not open and refused the block, so it still belongs to the test.
    GlobalFree(refused);

    ASSERT_TRUE(OpenClipboard(a));
    // Opening again for the same window succeeds but is not counted: the single close below is
    // enough for b to get in.
    EXPECT_TRUE(OpenClipboard(a));
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    BOOL otherThread = TRUE;
    // The thread is joined before otherThread is read, and TRUE was stored in it beforehand, so
    // the check fails unless the call really returned FALSE.
    std::thread([&] { otherThread = OpenClipboard(nullptr); }).join();
    EXPECT_FALSE(otherThread);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);

    ASSERT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
}

TEST(ClipboardTest, EmptyingFreesTheDataAndMovesOwnershipToTheOpener) {
    Recorder recorder({WM_DESTROYCLIPBOARD});
    const HWND first = recorder.Create();
    const HWND second = recorder.Create();
    ASSERT_TRUE(OpenClipboard(first));
    // Emptying is what makes the opener the owner; opening alone does not. The later check that
    // first owns the clipboard rests on this call.
    ASSERT_TRUE(EmptyClipboard());
    const HGLOBAL text = WideBlock(L"one");
    const HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, text), text);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), bitmap);
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), first);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    // Drops what was recorded so far, so the next Take holds only what the second window's
    // emptying caused.
    recorder.Take();

    ASSERT_TRUE(OpenClipboard(second));
    ASSERT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_EQ(recorder.Take(), (std::vector<Entry>{{first, WM_DESTROYCLIPBOARD}}));
    EXPECT_EQ(GetClipboardOwner(), second);
    EXPECT_EQ(GlobalSize(text), 0u); // freed
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST(ClipboardTest, EachTextFormatIsConvertedFromTheOther) {
    const struct {
        UINT set;
        UINT asked;
    } cases[] = {{CF_UNICODETEXT, CF_TEXT}, {CF_TEXT, CF_UNICODETEXT}};
    const std::wstring wide = L"Gr\u00fc\u00dfe \u263a";
    // The same text in UTF-8. The literal is split before the e, which would otherwise be read as
    // one more hex digit of \x9f.
    const std::string narrow = "Gr\xc3\xbc\xc3\x9f"
                               "e \xe2\x98\xba";
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardData(c.set, c.set == CF_TEXT ? NarrowBlock(narrow) : WideBlock(wide));
        EXPECT_TRUE(IsClipboardFormatAvailable(c.asked));
        EXPECT_EQ(CountClipboardFormats(), 2);
        // One format was stored, yet two are listed: the stored one first, then the one it can be
        // converted to.
        EXPECT_EQ(EnumeratedFormats(), (std::vector<UINT>{c.set, c.asked}));
        const HANDLE converted = GetClipboardData(c.asked);
        ASSERT_NE(converted, nullptr);
        if (c.asked == CF_TEXT) {
            EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(converted))), narrow);
        } else {
            EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(converted))), wide);
        }
        GlobalUnlock(converted);
        // A second request returns the same handle, so the conversion is kept rather than made
        // anew.
        EXPECT_EQ(GetClipboardData(c.asked), converted);

        // New text replaces the conversion made from the old.
        SetClipboardData(c.set, c.set == CF_TEXT ? NarrowBlock("new") : WideBlock(L"new"));
        const HANDLE again = GetClipboardData(c.asked);
        // "new" and its terminator are four characters: 4 bytes as CF_TEXT, four times
        // sizeof(wchar_t) as CF_UNICODETEXT. A conversion left from the longer first text would be
        // larger.
        EXPECT_EQ(GlobalSize(again), (c.asked == CF_TEXT ? 1 : sizeof(wchar_t)) * 4);
        CloseClipboard();
    }
}

TEST(ClipboardTest, RegisteredFormatsHaveOneIdPerNameWhateverTheCase) {
    const UINT id = RegisterClipboardFormatW(L"Orvane Test Format");
    // Registered formats are numbered from 0xC000 up, clear of the predefined ones.
    EXPECT_GE(id, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(L"ORVANE test FORMAT"), id);
    EXPECT_NE(RegisterClipboardFormatW(L"Orvane Other Format"), id);
    wchar_t name[8];
    // Eight places hold seven characters and the terminator, so the name is cut after "Orvane" and
    // its space.
    EXPECT_EQ(GetClipboardFormatNameW(id, name, 8), 7);
    EXPECT_STREQ(name, L"Orvane ");
    EXPECT_EQ(GetClipboardFormatNameW(CF_TEXT, name, 8), 0);
    EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL block = NarrowBlock("data");
    SetClipboardData(id, block);
    EXPECT_EQ(GetClipboardData(id), block);
    // Only text converts to text; a registered format offers nothing in its place.
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EmptyClipboard();
    CloseClipboard();
}

TEST(ClipboardExchangeTest, DropBlocksListTheirFilesAndDamagedOnesWhatTheyHold) {
    using namespace platform::user;
    const std::vector<std::wstring> files{L"/home/a/Résumé.txt", L"/tmp/b c"};
    const HGLOBAL drop = DropBlock(files);
    EXPECT_EQ(FilesOfDrop(drop), files);

    // Narrow names are UTF-8; a name the block's end cuts off is left out.
    const char narrow[] = "/x/\xC3\xA9t\xC3\xA9\0/y/cut";
    std::vector<char> bytes(sizeof(DROPFILES) + sizeof narrow - 1);
    // The names start right after the header, and the last FALSE marks them as narrow.
    const DROPFILES header{sizeof(DROPFILES), POINT{0, 0}, FALSE, FALSE};
    std::memcpy(bytes.data(), &header, sizeof header);
    // Leaves out the literal's own terminator, so "/y/cut" runs into the end of the block while
    // the name before it is complete.
    std::memcpy(bytes.data() + sizeof header, narrow, sizeof narrow - 1);
    const HGLOBAL damaged = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(damaged), bytes.data(), bytes.size());
    GlobalUnlock(damaged);
    EXPECT_EQ(FilesOfDrop(damaged), std::vector<std::wstring>{L"/x/été"});

    // An offset past the end lists nothing.
    DROPFILES* lying = static_cast<DROPFILES*>(GlobalLock(damaged));
    // An offset of 1,048,576 bytes lies far beyond this small block.
    lying->pFiles = 1u << 20;
    GlobalUnlock(damaged);
    EXPECT_TRUE(FilesOfDrop(damaged).empty());
    GlobalFree(drop);
    GlobalFree(damaged);
    const HGLOBAL text = TextBlock(L"é\tx");
    EXPECT_EQ(TextOfBlock(text), std::wstring(L"é\tx"));
    GlobalFree(text);
}
