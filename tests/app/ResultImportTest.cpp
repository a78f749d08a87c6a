// Loading a result file: an XML export read back gives the same entries in the same order, only
// those that still exist and only the very entry each line names; the program is disabled while it
// loads, and Cancel in the progress window stops it with the rows so far.

#include "app/ResultImport.h"
#include "app/MyQXVPListCtrl.h"
#include "app/OutFile.h"
#include "app/ProgressWnd.h"
#include "platform/base/TextCodec.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/FileSearch.h"
#include "platform/registry/Registry.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/TempDir.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using resulttest::Found;
using resulttest::Names;
using resulttest::Wide;
using Rows = std::vector<std::wstring>;
namespace fs = std::filesystem;
namespace input = platform::user::input;

// A parent that lets a test act each time the list tells it of a new row, as a user would
// between rows.
class CRowWatcher : public uicontrolstest::CCommandRecorder {
public:
    std::function<void()> onRowInserted;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_INSERTITEM && onRowInserted)
            onRowInserted();
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

class ResultImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ORVANE_REGISTRY_DIR", m_registryDir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        platform::kernel::Clock::SetManual(20'000'000);
        ASSERT_TRUE(m_parent.Make(CRect(100, 80, 620, 400)));
        ASSERT_TRUE(
            m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 520, 320), &m_parent, 1001));
        m_list.InitColumns();
        m_previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            boxes.emplace_back(text);
            return IDOK;
        });
        input::PumpUntilIdle();
    }
    void TearDown() override {
        platform::controls::SetMessageBoxHook(m_previousHook);
        input::ReleaseButton();
        m_parent.DestroyWindow();
        input::PumpUntilIdle();
        platform::kernel::Clock::SetAutomatic();
        platform::registry::ReopenStore();
    }

    static WIN32_FIND_DATAW FindData(const fs::path& path) {
        WIN32_FIND_DATAW data{};
        HANDLE find = ::FindFirstFileW(Wide(path).GetString(), &data);
        EXPECT_NE(find, INVALID_HANDLE_VALUE) << path;
        ::FindClose(find);
        return data;
    }
    // A file in the test's folder, listed the way the folder walk lists it.
    CFoundItem MakeFile(const std::string& name, const std::string& contents) {
        std::ofstream(m_dir.Path() / name) << contents;
        return CFoundItem(FindData(m_dir.Path() / name), Wide(m_dir.Path()));
    }
    CString WriteXml() {
        const CString path = Wide(m_dir.Path() / "results.xml");
        EXPECT_TRUE(COutFile::Export(m_list, path));
        return path;
    }
    Rows Paths() {
        Rows paths;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            paths.emplace_back(m_list.GetResultItem(row).GetPath().GetString());
        return paths;
    }

    testsupport::TempDir m_registryDir;
    testsupport::TempDir m_dir;
    CRowWatcher m_parent;
    CMyQXVPListCtrl m_list;
    std::vector<std::wstring> boxes;
    platform::controls::MessageBoxHook m_previousHook;
};

TEST_F(ResultImportTest, AnExportReadBackGivesTheSameEntriesThatStillExistInOrder) {
    const std::vector<std::string> names = {"Tom & \"Jerry\" <live> 'x'.mp3", "tab\there.txt",
                                            "line\nbreak.txt", "z.txt", "a&amp;b.txt"};
    for (const std::string& name : names)
        m_list.AddItem(MakeFile(name, "some bytes"));
    fs::create_directory(m_dir.Path() / "sub & folder");
    m_list.AddItem(CFoundItem(FindData(m_dir.Path() / "sub & folder"), Wide(m_dir.Path())));
    m_list.AddItem(Found(Wide(m_dir.Path()).GetString(), L"gone.txt", 5)); // no longer on the disk
    m_list.AddItem(CFoundItem(L"public", L"\\\\host"));                    // a share: nothing to look up
    m_list.AddItem(Found(Wide(m_dir.Path()).GetString(), L"?.txt", 5));    // would match z.txt as a pattern
    Rows expected = Paths();
    expected.resize(names.size() + 1);
    std::ofstream(m_dir.Path() / "z.txt") << "longer than before";
    const CString path = WriteXml();

    EXPECT_EQ(CResultImport::Load(m_list, path, &m_parent), CResultImport::Outcome::kLoaded);
    EXPECT_EQ(Paths(), expected);
    EXPECT_EQ(m_list.GetResultItem(3).GetSize(), 18) << "the size of now, not the file's";
    EXPECT_TRUE(m_list.GetResultItem(static_cast<int>(names.size())).IsFolder());
    EXPECT_TRUE(m_parent.IsWindowEnabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ResultImportTest, OnlyTaggedLinesCountAndANameWithoutFolderIsReplacedByTheNext) {
    MakeFile("one.txt", "1");
    MakeFile("two.txt", "2");
    const std::string folder = m_dir.Path().string() + "/";
    std::ofstream(m_dir.Path() / "hand.xml") << "<?xml version=\"1.0\"?>\n<RESULT>\n\t<COUNT>10</COUNT>\n"
                                             << "garbage <SIZE>5</SIZE>\n"
                                             << "\t\t<NAME>one.txt</NAME>\n"
                                             << "\t\t<NAME>two.txt</NAME>\n"
                                             << "\t\t<PATH>" << folder << "</PATH>\n"
                                             << "\t\t<PATH>" << folder << "</PATH>\n"
                                             << "\t\t<NAME>one.txt</NAME>\n"
                                             << "  <PATH>" << folder << "</PATH>\n" // other indentation stays
                                             << "</RESULT>\n";
    m_list.AddItem(Found(L"/old/", L"row.txt"));
    EXPECT_EQ(CResultImport::Load(m_list, Wide(m_dir.Path() / "hand.xml"), &m_parent),
              CResultImport::Outcome::kLoaded);
    EXPECT_EQ(Names(m_list), (Rows{L"two.txt"})) << "the list is cleared first";
}

TEST_F(ResultImportTest, AFileThatCannotBeOpenedLeavesTheListAsItWas) {
    m_list.AddItem(Found(L"/old/", L"row.txt"));
    const CString missing = Wide(m_dir.Path() / "missing.xml");
    EXPECT_EQ(CResultImport::Load(m_list, missing, &m_parent), CResultImport::Outcome::kCannotOpen);
    EXPECT_EQ(Names(m_list), (Rows{L"row.txt"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::wstring(L"Can't open file: ") + missing.GetString());
}

TEST_F(ResultImportTest, CancelInTheProgressWindowStopsTheLoadingWhileTheRestWaits) {
    for (int i = 0; i < 20; ++i)
        m_list.AddItem(MakeFile("f" + std::to_string(i) + ".txt", "x"));
    const CString path = WriteXml();
    m_list.ClearResults();

    int rows = 0;
    bool ownerEnabledMeanwhile = true;
    m_parent.onRowInserted = [&] {
        ++rows;
        ownerEnabledMeanwhile = ownerEnabledMeanwhile && m_parent.IsWindowEnabled();
        if (rows != 3)
            return;
        // The user clicks Cancel once three rows are shown; the click waits in the input queue.
        HWND progress = ::GetActiveWindow();
        HWND cancel = ::GetDlgItem(progress, CProgressWnd::kCancelId);
        ASSERT_NE(cancel, nullptr);
        RECT rect;
        ::GetWindowRect(cancel, &rect);
        platform::kernel::Clock::Advance(1000);
        input::Click(CRect(rect).CenterPoint());
    };
    EXPECT_EQ(CResultImport::Load(m_list, path, &m_parent), CResultImport::Outcome::kCancelled);
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_FALSE(ownerEnabledMeanwhile) << "the program is disabled while the file loads";
    EXPECT_TRUE(m_parent.IsWindowEnabled());
}

TEST_F(ResultImportTest, EscapeStopsALoadingWhoseEntriesAreAllGone) {
    for (int i = 0; i < 20; ++i)
        m_list.AddItem(MakeFile("gone" + std::to_string(i) + ".txt", "x"));
    const CString path = WriteXml();
    for (int i = 0; i < 20; ++i)
        fs::remove(m_dir.Path() / ("gone" + std::to_string(i) + ".txt"));

    // The user presses Escape as the loading begins: the program must still be listening, though
    // no entry it checks exists.
    input::TypeKey(VK_ESCAPE);
    EXPECT_EQ(CResultImport::Load(m_list, path, &m_parent), CResultImport::Outcome::kCancelled);
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

} // namespace
