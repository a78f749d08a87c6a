// A toolbar button's stored form, and its journey in a data object under the toolbar-button
// clipboard format.

#include "ui/toolbars/ToolbarButton.h"

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/kernel/GlobalMemory.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/DataVersion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The command manager's image table and the data version belong to the whole process, not to one
// button. The fixture empties the table on both sides of a test and puts the version back to -1
// afterwards, so no test reads what an earlier one recorded or stores in its layout.
class ToolbarButtonStorageTest : public ::testing::Test {
protected:
    void SetUp() override { GetCommandManager()->ClearAllCmdImages(); }
    void TearDown() override {
        QXVSetDataVersion(-1);
        GetCommandManager()->ClearAllCmdImages();
    }

    // Calls Serialize directly, so the bytes hold the object's fields alone. The drag form further
    // down goes through a class record first, which is why offsets here start at 0 and there at
    // 24.
    static Bytes Stored(CObject& object) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            object.Serialize(ar);
            // The archive buffers what it writes. Closing it flushes the rest into the file; a
            // length taken before that could be too small.
            ar.Close();
        }
        Bytes bytes(static_cast<size_t>(file.GetLength()));
        // Storing left the file position at the end, so a read without the rewind would give
        // nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // Takes a copy of the bytes because CMemFile wants a writable buffer and works directly on it.
    // The parameter outlives both the file and the archive. An exception from Serialize passes
    // through to the caller, which the short-form test relies on.
    static void Load(CObject& object, Bytes bytes) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
    }
    // Copies rather than casts, since a field may lie at an offset that is not aligned for an int.
    // The offset plus four bytes must lie within the vector; callers check the size first.
    static int IntAt(const Bytes& bytes, size_t offset) {
        int value = 0;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
};

// Command 300, style checked, user image 5, text "Go", shown as text and image.
std::unique_ptr<CQXVPToolbarButton> SampleButton() {
    // Constructing this button already records image 5 as the user image of command 300 in the
    // manager, a side effect for tests that look at the table.
    auto pButton = std::make_unique<CQXVPToolbarButton>(300, 5, L"Go", TRUE);
    pButton->m_nStyle = TBBS_CHECKED;
    pButton->m_bText = TRUE;
    pButton->m_bDragFromCollection = TRUE;
    return pButton;
}

// The major number starts at 0x10000 and the minor's first digit at 0x100. So 1.41 gives 0x10000 +
// 0x400 + 0x10, while 1.5 gives 0x10500, the same as 1.50 would. Versions therefore compare like
// decimal fractions: 1.5 ranks above both 1.41 and 1.10.
TEST_F(ToolbarButtonStorageTest, TheDataVersionGivesEachDecimalDigitOfTheMinorOneHexDigit) {
    EXPECT_EQ(QXVDataVersionOf(1, 41), 0x10410);
    EXPECT_EQ(QXVDataVersionOf(2, 31), 0x20310);
    EXPECT_EQ(QXVDataVersionOf(1, 5), 0x10500);
    EXPECT_EQ(QXVDataVersionOf(1, 10), 0x10100);
}

TEST_F(ToolbarButtonStorageTest, EightFieldsWithoutAWorkspaceAndTheVisibleFlagFromVersionOnePointFortyOne) {
    // A wide string in an MFC archive: a three-byte mark, the length in characters, then two bytes
    // for each character. "Go" takes 4 + 4 = 8 bytes.
    const Bytes text = {0xFF, 0xFE, 0xFF, 2, 'G', 0, 'o', 0};
    struct Case {
        const char* what;
        int nVersion;
        BOOL bVisibleField;
    };
    const Case cases[] = {
        {"no workspace", -1, FALSE},
        {"version 1.40", QXVDataVersionOf(1, 40), FALSE},
        {"version 1.41", QXVDataVersionOf(1, 41), TRUE},
        {"version 2.31", QXVDataVersionOf(2, 31), TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before storing and left for the load, because both directions ask it whether the
        // visible flag belongs to the form.
        QXVSetDataVersion(c.nVersion);
        auto pButton = SampleButton();
        // A new button is visible, so only a hidden one can show whether the flag made the
        // journey.
        pButton->SetVisible(FALSE);
        const Bytes bytes = Stored(*pButton);
        // Three ints make 12 bytes, the text 8 and the four flags 16: 36 bytes, or 40 with the
        // visible flag. The check is an ASSERT because the reads below would run past the end of a
        // shorter form.
        ASSERT_EQ(bytes.size(), 12 + text.size() + (c.bVisibleField ? 20 : 16));
        EXPECT_EQ(IntAt(bytes, 0), 300);
        EXPECT_EQ(static_cast<UINT>(IntAt(bytes, 4)), TBBS_CHECKED);
        EXPECT_EQ(IntAt(bytes, 8), 5);
        EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 12 + static_cast<long>(text.size())), text);
        const size_t flags = 12 + text.size();
        EXPECT_EQ(IntAt(bytes, flags), TRUE);      // user button
        EXPECT_EQ(IntAt(bytes, flags + 4), TRUE);  // dragged from a collection
        EXPECT_EQ(IntAt(bytes, flags + 8), TRUE);  // text mode
        EXPECT_EQ(IntAt(bytes, flags + 12), TRUE); // image mode
        if (c.bVisibleField) {
            EXPECT_EQ(IntAt(bytes, flags + 16), FALSE);
        }

        CQXVPToolbarButton loaded;
        Load(loaded, bytes);
        EXPECT_EQ(loaded.m_nID, 300u);
        EXPECT_EQ(loaded.m_nStyle, TBBS_CHECKED);
        EXPECT_TRUE(loaded.m_bUserButton);
        EXPECT_EQ(loaded.GetImage(), 5);
        EXPECT_EQ(loaded.m_strText, L"Go");
        EXPECT_TRUE(loaded.m_bDragFromCollection);
        EXPECT_TRUE(loaded.HasImage());
        // Where the form has no visible flag the hidden state is lost and the loaded button keeps
        // its default, visible.
        EXPECT_EQ(loaded.IsVisible(), !c.bVisibleField);
    }
}

TEST_F(ToolbarButtonStorageTest, AFormStoredWithoutAWorkspaceIsShortForOneThatExpectsTheVisibleFlag) {
    // Stored while the version is still -1, so the form has 36 bytes. They carry no version of
    // their own: the load at 2.31 goes on to a fortieth byte and meets the end of the file.
    const Bytes eight = Stored(*SampleButton());
    QXVSetDataVersion(QXVDataVersionOf(2, 31));
    CQXVPToolbarButton loaded;
    EXPECT_THROW(Load(loaded, eight), CArchiveException);
}

TEST_F(ToolbarButtonStorageTest, ALoadedImageGoesWhereTheUserFlagSaysAndIsRecorded) {
    CQXVPToolbarButton standard(310, 2, L"A");
    CQXVPToolbarButton user(311, 7, L"B", TRUE);
    const Bytes standardBytes = Stored(standard);
    const Bytes userBytes = Stored(user);
    // The two constructors have already recorded images 2 and 7. Without this the last two checks
    // would pass even if loading recorded nothing.
    GetCommandManager()->ClearAllCmdImages();

    CQXVPToolbarButton loadedStandard;
    CQXVPToolbarButton loadedUser;
    Load(loadedStandard, standardBytes);
    Load(loadedUser, userBytes);
    EXPECT_EQ(loadedStandard.GetImage(), 2);
    EXPECT_EQ(loadedUser.GetImage(), 7);
    // The second argument picks the table: FALSE for standard images, TRUE for user images.
    EXPECT_EQ(GetCommandImage(310, FALSE), 2);
    EXPECT_EQ(GetCommandImage(311, TRUE), 7);
}

TEST_F(ToolbarButtonStorageTest, TheClipboardFormatIsRegisteredUnderTheProgramsOwnName) {
    const CLIPFORMAT cf = CQXVPToolbarButton::GetClipboardFormat();
    // Windows hands out registered formats from 0xC000 to 0xFFFF, and the same name gets the same
    // number again, as the last check shows.
    EXPECT_GE(cf, 0xC000);
    wchar_t name[64] = {};
    ASSERT_GT(GetClipboardFormatNameW(cf, name, 64), 0);
    EXPECT_STREQ(name, L"QXVToolbarButton0");
    EXPECT_EQ(RegisterClipboardFormatW(L"QXVToolbarButton0"), cf);
}

TEST_F(ToolbarButtonStorageTest, ADraggedButtonComesOutOfTheDataObjectAsAButtonOfItsClass) {
    auto pButton = SampleButton();
    COleDataSource source;
    EXPECT_TRUE(pButton->PrepareDrag(source));
    COleDataObject data;
    // The data object reads from the source it is attached to. The source is declared first, so it
    // is destroyed last.
    data.Attach(&source);
    ASSERT_TRUE(data.IsDataAvailable(CQXVPToolbarButton::GetClipboardFormat()));

    // The class record comes first: a new class, schema 1, the class name.
    HGLOBAL hData = source.GetGlobalData(CQXVPToolbarButton::GetClipboardFormat());
    const auto* pBytes = static_cast<const BYTE*>(GlobalLock(hData));
    // 24 bytes are the 6 of the record's header and the 18 letters of the class name. They are
    // copied out because the pointer holds only until the unlock.
    const Bytes head(pBytes, pBytes + 24);
    GlobalUnlock(hData);
    const char name[] = "CQXVPToolbarButton";
    // Each number is two bytes, low byte first. The name is stored with its length and without a
    // closing zero, hence the size less one.
    Bytes expected = {0xFF, 0xFF, 1, 0, sizeof name - 1, 0};
    expected.insert(expected.end(), name, name + sizeof name - 1);
    EXPECT_EQ(head, expected);

    // The caller owns the button that comes back.
    const std::unique_ptr<CQXVPToolbarButton> pDropped(CQXVPToolbarButton::CreateFromOleData(&data));
    ASSERT_NE(pDropped, nullptr);
    EXPECT_EQ(pDropped->GetRuntimeClass(), RUNTIME_CLASS(CQXVPToolbarButton));
    EXPECT_EQ(pDropped->m_nID, 300u);
    EXPECT_EQ(pDropped->m_strText, L"Go");
    EXPECT_EQ(pDropped->GetImage(), 5);
    EXPECT_TRUE(pDropped->m_bUserButton);
}

TEST_F(ToolbarButtonStorageTest, NoButtonComesOutOfDataThatHoldsNone) {
    // It differs from an ordinary button only in its answer to IsEditable, so a null result in its
    // case is down to that answer.
    struct FixedButton : CQXVPToolbarButton {
        BOOL IsEditable() const override { return FALSE; }
    };
    const CLIPFORMAT cf = CQXVPToolbarButton::GetClipboardFormat();
    // The source takes over the memory block with CacheGlobalData, so it is not freed here. A
    // moveable block has to be locked to get an address to write to.
    auto offer = [cf](COleDataSource& source, Bytes bytes) {
        HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(hGlobal), bytes.data(), bytes.size());
        GlobalUnlock(hGlobal);
        source.CacheGlobalData(cf, hGlobal);
    };
    // A complete drag form, taken from a real PrepareDrag, from which the damaged ones are made.
    const Bytes stored = [] {
        auto pButton = SampleButton();
        COleDataSource source;
        pButton->PrepareDrag(source);
        HGLOBAL hData = source.GetGlobalData(CQXVPToolbarButton::GetClipboardFormat());
        const auto* p = static_cast<const BYTE*>(GlobalLock(hData));
        Bytes bytes(p, p + GlobalSize(hData));
        GlobalUnlock(hData);
        return bytes;
    }();
    Bytes otherClass = stored;
    // Starts behind the six header bytes. The wrong name has 18 letters like the right one, so the
    // record keeps its shape and only the search for the class can fail.
    std::memcpy(otherClass.data() + 6, "CQXVPToolbarBuxton", 18);
    // The fifth byte is the name's length, 8, for the eight letters of CMemFile added below.
    Bytes notAButton = {0xFF, 0xFF, 1, 0, 8, 0};
    for (char ch : std::string("CMemFile"))
        notAButton.push_back(static_cast<BYTE>(ch));

    struct Case {
        const char* what;
        std::function<void(COleDataSource&)> fill;
    };
    const Case cases[] = {
        {"nothing offered", [](COleDataSource&) {}},
        {"a button that may not be edited",
         [](COleDataSource& source) { FixedButton().PrepareDrag(source); }},
        {"a button cut short",
         [&](COleDataSource& source) { offer(source, Bytes(stored.begin(), stored.end() - 6)); }},
        {"a class nobody knows", [&](COleDataSource& source) { offer(source, otherClass); }},
        {"an object that is no button", [&](COleDataSource& source) { offer(source, notAButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COleDataSource source;
        c.fill(source);
        COleDataObject data;
        data.Attach(&source);
        EXPECT_EQ(CQXVPToolbarButton::CreateFromOleData(&data), nullptr);
    }
    // A null data object is answered with null as well.
    EXPECT_EQ(CQXVPToolbarButton::CreateFromOleData(nullptr), nullptr);
}

} // namespace
