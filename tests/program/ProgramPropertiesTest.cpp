// "Properties" of a found file, chosen from the result list's own menu, where no file manager on
// the session bus shows them: the program's own box opens with the file's name, type, folder,
// size, dates, owner, group and permissions, and Escape closes it. Its picture goes to
// build/app-properties.png (headless) and build/app-properties-x11.png (on an X server).

#include "app/Resource.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/app/FakeOpener.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <map>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace programtest {
namespace {

namespace fs = std::filesystem;

// The texts of the box's lines, by control id.
using BoxTexts = std::map<int, std::wstring>;

BoxTexts TextsOf(HWND hDlg) {
    BoxTexts texts;
    for (int id = IDC_PROP_NAME; id <= IDC_PROP_PERMISSIONS; ++id) {
        wchar_t text[256] = {};
        ::GetDlgItemTextW(hDlg, id, text, static_cast<int>(std::size(text)));
        texts[id] = text;
    }
    return texts;
}

// Shows the properties of the one found file with the list's menu, in a session without a bus; the
// box's texts, its caption and whether Escape closed it. The box's picture is taken by `picture`.
template <class Fixture, class Picture>
void ShowProperties(Fixture& test, const fs::path& folder, Picture picture, BoxTexts& texts, CString& caption,
                    bool& closed) {
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (folder / "no-bus").string()).c_str(), 1);
    HWND hBox = nullptr;
    test.User().WhenModal([&](HWND hDlg) {
        hBox = hDlg;
        texts = TextsOf(hDlg);
        CWnd::FromHandle(hDlg)->GetWindowText(caption);
        picture(hDlg);
        platform::user::input::TypeKey(VK_ESCAPE);
    });
    CRect row;
    test.List().GetItemRect(0, row, LVIR_LABEL);
    test.List().ClientToScreen(row);
    platform::user::input::Click(row.CenterPoint());
    test.User().WaitForIdle();
    platform::user::input::Click(row.CenterPoint(), platform::display::MouseButton::Right);
    test.User().WaitForIdle();
    EXPECT_TRUE(apptest::ClickMenuLine(ID_PROPERTIES, [&] { test.User().WaitForIdle(); }))
        << "no Properties line in the list's menu";
    EXPECT_NE(hBox, nullptr) << "no properties box opened";
    closed = hBox != nullptr && !::IsWindow(hBox);
    if (previous != nullptr)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

std::wstring NameOfUser(uid_t uid) {
    const passwd* entry = ::getpwuid(uid);
    return entry != nullptr ? Wide(entry->pw_name).Str() : std::to_wstring(uid);
}
std::wstring NameOfGroup(gid_t gid) {
    const group* entry = ::getgrgid(gid);
    return entry != nullptr ? Wide(entry->gr_name).Str() : std::to_wstring(gid);
}

template <class Base> class PropertiesTest : public Base {
public:
    platform::afx::ScriptedUser& User() { return this->m_user; }
    CMyQXVPListCtrl& List() { return Base::List(); }

protected:
    // One file of 1,536 bytes that its owner may read and write and its group read.
    void FindTheFile() {
        std::ofstream(m_dir / "song.mp3") << std::string(1536, 'x');
        fs::permissions(m_dir / "song.mp3",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        this->TickFolder(m_dir.Path());
        this->StartAndWait();
        ASSERT_EQ(this->List().GetItemCount(), 1);
    }
    void ExpectFacts(const BoxTexts& texts, const CString& caption) {
        EXPECT_EQ(caption.Str(), L"song.mp3 Properties");
        EXPECT_EQ(texts.at(IDC_PROP_NAME), L"song.mp3");
        EXPECT_EQ(texts.at(IDC_PROP_FOLDER), Wide(m_dir.Path().string() + "/").Str());
        EXPECT_FALSE(texts.at(IDC_PROP_TYPE).empty());
        EXPECT_EQ(texts.at(IDC_PROP_SIZE), L"1.50 KB (1,536 bytes)");
        for (const int id : {IDC_PROP_CREATED, IDC_PROP_MODIFIED, IDC_PROP_ACCESSED})
            EXPECT_NE(texts.at(id).find(L", 20"), std::wstring::npos) << "date " << id << " is not shown";
        struct stat facts {};
        ASSERT_EQ(::stat((m_dir / "song.mp3").c_str(), &facts), 0);
        EXPECT_EQ(texts.at(IDC_PROP_OWNER), NameOfUser(facts.st_uid));
        EXPECT_EQ(texts.at(IDC_PROP_GROUP), NameOfGroup(facts.st_gid));
        EXPECT_EQ(texts.at(IDC_PROP_PERMISSIONS), L"rw-r-----");
    }

    testsupport::TempDir m_dir;
    apptest::FakeOpener m_opener;
};

using ProgramPropertiesTest = PropertiesTest<ProgramTest>;
using ProgramPropertiesX11Test = PropertiesTest<ProgramX11Test>;

TEST_F(ProgramPropertiesTest, WithoutAFileManagerTheProgramsOwnBoxShowsTheFactsAndEscapeClosesIt) {
    FindTheFile();
    BoxTexts texts;
    CString caption;
    bool closed = false;
    ShowProperties(
        *this, m_dir.Path(),
        [](HWND hDlg) {
            CRect window;
            ::GetWindowRect(hDlg, window);
            EXPECT_TRUE(uitest::SavePicture("app-properties.png", window));
        },
        texts, caption, closed);
    ExpectFacts(texts, caption);
    EXPECT_TRUE(closed) << "Escape did not close the box";
}

TEST_F(ProgramPropertiesX11Test, TheBoxIsPicturedOnTheScreen) {
    FindTheFile();
    BoxTexts texts;
    CString caption;
    bool closed = false;
    ShowProperties(
        *this, m_dir.Path(),
        [this](HWND hDlg) {
            CRect window;
            ::GetWindowRect(hDlg, window);
            EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "app-properties-x11.png", window));
        },
        texts, caption, closed);
    ExpectFacts(texts, caption);
    EXPECT_TRUE(closed) << "Escape did not close the box";
}

} // namespace
} // namespace programtest
