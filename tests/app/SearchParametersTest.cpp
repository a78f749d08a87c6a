// The search parameter file as the user meets it: "Save Search Parameters..." and "Load Search
// Parameters..." of the File menu through the file dialogs. A file loads whole or not at all: a cut
// or foreign file leaves the search area and the options as they were and says which file failed.

#include "app/SearchParameters.h"
#include "app/Resource.h"
#include "engine/SearchTree.h"
#include "platform/afx/ScriptedUser.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/OleDateTime.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/MessageBox.h"
#include "platform/user/InputDriver.h"
#include "tests/app/MainFrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace searchparameterstest {

using mainframetest::MainFrameTest;
namespace fs = std::filesystem;
namespace input = platform::user::input;
using Bytes = std::vector<BYTE>;

// An archive string with a 32-bit length far beyond the file.
const Bytes kHugeText = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F};
const Bytes kEmptyText = {0xFF, 0xFE, 0xFF, 0x00};

// A file in which every field differs from a new frame's: the IP Range tab, both lists open with
// rows, the single-address control, a ticked server share and ticked local folders (each with a
// subfolder "sub"), dates, texts
// (a share mask in the long length form), combo choices, the groups' states and the options pane
// shown or hidden as asked. The pseudo-root's text is given as raw bytes, so a test can put a foreign length
// there.
Bytes ParameterFile(const std::vector<std::wstring>& localFolders, std::uint32_t visible,
                    const Bytes& rootText = kEmptyText) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << std::uint32_t{1} << std::uint32_t{1} << std::uint32_t{1} << std::uint32_t{0};
        ar << std::uint32_t{2} << std::uint32_t{0x0A000001} << std::uint32_t{0x0A0000FF}
           << std::uint32_t{0xC0A80001} << std::uint32_t{0xC0A80001};
        ar << std::uint32_t{1} << std::uint32_t{0x0A000005} << std::uint32_t{0x0A000005};
        ar << std::uint32_t{0x0A000001} << std::uint32_t{0x0A0000FF} << std::uint32_t{0x7F000001};
        ar.Write(rootText.data(), static_cast<UINT>(rootText.size()));
        const auto node = [&](const wchar_t* text, std::int32_t data, std::int32_t check,
                              std::int32_t children) {
            ar << CString(text) << std::int32_t{1} << std::int32_t{1} << data << check << children;
        };
        ar << std::int32_t{0} << std::int32_t{0} << std::int32_t{kPseudoRootData} << std::int32_t{0}
           << std::int32_t{2};
        node(L"\\\\SERVER", static_cast<std::int32_t>(kTreeComputer), kPartlyChecked, 1);
        node(L"music", 3, kChecked, 0);
        node(L"My Computer", 0, kPartlyChecked, static_cast<std::int32_t>(localFolders.size()));
        const auto local = static_cast<std::int32_t>(static_cast<LONG_PTR>(kTreeLocal));
        for (const std::wstring& folder : localFolders) {
            node(folder.c_str(), local, kChecked, 1);
            node(L"sub", local, kChecked, 0);
        }
        ar << COleDateTime(45000.0) << COleDateTime(45100.0);
        ar << CString(L"needle") << CString(L"12") << CString(L"KiloBytes") << CString(L"at most")
           << CString(std::wstring(300, L'm').c_str()) << CString(L"files Created");
        ar << std::uint32_t{1} << std::uint32_t{0} << std::uint32_t{1} << std::uint32_t{0};
        ar << std::uint32_t{0} << std::uint32_t{0} << visible;
        ar.Close();
    }
    const auto size = static_cast<size_t>(file.GetLength());
    BYTE* p = file.Detach();
    Bytes bytes(p, p + size);
    std::free(p);
    return bytes;
}

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SearchParametersTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        m_previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        platform::controls::SetMessageBoxHook(m_previousHook);
        MainFrameTest::TearDown();
    }

    // The user chooses the command in the File menu and gives the path in its file dialog.
    void Choose(UINT nID, const fs::path& path) {
        platform::afx::ScriptedUser user;
        user.WhenModal([&](HWND hDlg) {
            user.TypeInto(hDlg, platform::controls::kFileNameId, path.wstring().c_str());
            input::TypeKey(VK_RETURN);
        });
        ASSERT_TRUE(ChooseMenuLine('F', nID));
        user.WaitForIdle();
        EXPECT_EQ(user.Problems(), std::vector<std::string>{});
    }

    // What the panes would write now.
    Bytes Snapshot() {
        const fs::path path = m_dir.Path() / "snapshot.ovp";
        CString strFault;
        EXPECT_TRUE(CSearchParameters(m_pFrame->GetSearchArea(), m_pFrame->GetOptionsPane())
                        .Save(path.wstring().c_str(), {}, strFault))
            << strFault.GetString();
        return ReadAll(path);
    }

    // A local folder with its subfolder "sub", as the files name them.
    std::wstring LocalFolder() const {
        fs::create_directories(m_files.Path() / "sub");
        return m_files.Path().wstring();
    }

    testsupport::TempDir m_dir;
    std::vector<std::wstring> m_boxes;
    platform::controls::MessageBoxHook m_previousHook;
};

TEST_F(SearchParametersTest, AFileLoadedAndSavedAgainIsTheSameByteForByte) {
    const BOOL bWasVisible = m_pFrame->GetOptionsPane().IsVisible();
    const Bytes original = ParameterFile({LocalFolder()}, !bWasVisible);
    WriteAll(m_dir / "in.ovp", original);

    Choose(ID_LOAD_SEARCH_PARAMETERS, m_dir / "in.ovp");
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{});
    CTreeCtrlEx& tree = m_pFrame->GetSearchArea().GetTree();
    const HTREEITEM hServer = tree.GetRootItem();
    ASSERT_NE(hServer, nullptr);
    EXPECT_EQ(tree.GetItemText(hServer), CString(L"\\\\SERVER"));
    EXPECT_EQ(tree.GetCheckState(tree.GetChildItem(hServer)), kChecked);
    EXPECT_EQ(m_pFrame->GetSearchArea().GetActiveTab(), 1);
    EXPECT_FALSE(m_pFrame->GetSearchArea().GetIpRangeView().IsRangeMode());
    EXPECT_EQ(m_pFrame->GetOptionsPane().IsVisible(), !bWasVisible)
        << "the file shows or hides the options pane";

    Choose(ID_SAVE_SEARCH_PARAMETERS, m_dir / "out.ovp");
    EXPECT_EQ(ReadAll(m_dir / "out.ovp"), original);
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{});
}

TEST_F(SearchParametersTest, LocalFoldersDeletedSinceTheSaveAreLeftOutWithTheirSubfolders) {
    const std::wstring gone = (m_dir.Path() / "gone").wstring();
    const std::uint32_t visible = m_pFrame->GetOptionsPane().IsVisible() ? 1 : 0;
    WriteAll(m_dir / "in.ovp", ParameterFile({gone, LocalFolder()}, visible));
    Choose(ID_LOAD_SEARCH_PARAMETERS, m_dir / "in.ovp");
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{});
    // What follows the left-out folder, in the tree and after it, is read as it stands.
    EXPECT_EQ(Snapshot(), ParameterFile({LocalFolder()}, visible));
}

TEST_F(SearchParametersTest, ACutOrForeignFileChangesNothingAndNamesTheFile) {
    const Bytes before = Snapshot();
    const BOOL bWasVisible = m_pFrame->GetOptionsPane().IsVisible();
    const Bytes good = ParameterFile({LocalFolder()}, !bWasVisible);
    struct Case {
        const char* name;
        Bytes bytes;
        const wchar_t* fault;
    };
    std::vector<Case> cases = {
        {"empty", {}, L"the file ends within the search area's tab."},
        {"huge text length", ParameterFile({LocalFolder()}, !bWasVisible, kHugeText),
         L"the file ends within the network tree."},
        {"trailing byte", good, L"the file holds something else than the end of the file."},
    };
    cases[2].bytes.push_back(0);
    Bytes count = good;
    count[16] = count[17] = count[18] = 0xFF; // the additional list's row count
    count[19] = 0x7F;
    cases.push_back({"row count", count, L"the file ends within the IP ranges."});
    Bytes check = good;
    const size_t checkAt = 60 + 24 + (4 + 2 * 8) + 3 * 4; // "\\SERVER"'s check state
    check[checkAt] = 7;
    cases.push_back({"check state", check, L"the file holds something else than the network tree."});
    Bytes children = good;
    children[checkAt + 4] = 0xFF; // "\\SERVER" claims 255 children
    cases.push_back({"child count", children, L"the file ends within the network tree."});
    Bytes pane = good;
    pane[pane.size() - 4] = 2; // the visible value
    cases.push_back({"pane place", pane, L"the file holds something else than the options pane's place."});

    for (const Case& each : cases) {
        WriteAll(m_dir / "bad.ovp", each.bytes);
        m_boxes.clear();
        Choose(ID_LOAD_SEARCH_PARAMETERS, m_dir / "bad.ovp");
        ASSERT_EQ(m_boxes.size(), 1u) << each.name;
        EXPECT_NE(m_boxes[0].find((m_dir / "bad.ovp").wstring()), std::wstring::npos) << each.name;
        EXPECT_NE(m_boxes[0].find(each.fault), std::wstring::npos) << each.name << ": " << m_boxes[0].size();
        EXPECT_EQ(Snapshot(), before) << each.name;
        EXPECT_EQ(m_pFrame->GetOptionsPane().IsVisible(), bWasVisible) << each.name;
    }

    // Cut anywhere, the file is refused.
    CSearchParameters parameters(m_pFrame->GetSearchArea(), m_pFrame->GetOptionsPane());
    for (size_t length = 0; length < good.size(); ++length) {
        WriteAll(m_dir / "cut.ovp", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        CSearchParameters::PanePlace place;
        CString strFault;
        ASSERT_FALSE(parameters.Load((m_dir / "cut.ovp").wstring().c_str(), place, strFault)) << length;
        EXPECT_EQ(strFault.Find(L"the file ends within"), 0) << length << ": " << strFault.GetString();
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SearchParametersTest, AFailedSaveIsToldAndWhatStoodThereStays) {
    // A folder standing where the file should go stays a folder.
    fs::create_directory(m_dir / "folder.ovp");
    CString strFault;
    EXPECT_FALSE(CSearchParameters(m_pFrame->GetSearchArea(), m_pFrame->GetOptionsPane())
                     .Save((m_dir / "folder.ovp").wstring().c_str(), {}, strFault));
    EXPECT_FALSE(strFault.IsEmpty());
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.ovp"));

    // The user saves into a folder that is not there: the message names the file.
    const fs::path missing = m_dir.Path() / "missing" / "p.ovp";
    Choose(ID_SAVE_SEARCH_PARAMETERS, missing);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind(L"Cannot save the search parameters " + missing.wstring(), 0), 0u)
        << m_boxes[0].size();

    // A file that is not there, or a folder, cannot be read and changes nothing.
    const Bytes before = Snapshot();
    for (const char* name : {"missing.ovp", "folder.ovp"}) {
        CSearchParameters::PanePlace place;
        strFault.Empty();
        EXPECT_FALSE(CSearchParameters(m_pFrame->GetSearchArea(), m_pFrame->GetOptionsPane())
                         .Load((m_dir / name).wstring().c_str(), place, strFault))
            << name;
        EXPECT_FALSE(strFault.IsEmpty()) << name;
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SearchParametersTest, BothCommandsWaitForARunningSearch) {
    WriteAll(m_dir / "in.ovp", ParameterFile({LocalFolder()}, 1));
    SearchTheSlowServer();
    ASSERT_TRUE(ClickSearchButton(ID_START));
    ASSERT_TRUE(PumpUntil([this] { return m_pNetwork->m_bAsked.load(); }));
    const Bytes before = Snapshot();
    for (UINT nID : {ID_LOAD_SEARCH_PARAMETERS, ID_SAVE_SEARCH_PARAMETERS}) {
        m_boxes.clear();
        ASSERT_TRUE(ChooseMenuLine('F', nID));
        Pump();
        EXPECT_EQ(m_boxes, std::vector<std::wstring>{L"Please wait until the search process is completed!"})
            << nID;
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(fs::exists(m_dir / "out.ovp"));
}

} // namespace searchparameterstest
