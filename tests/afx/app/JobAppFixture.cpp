/*
 * Gives each test its own registry directory and a message box hook, then runs the application's
 * whole life inside one call. RunProgram stores the script in theApp, posts the message that
 * triggers it and enters RunApplication, so script and program share one thread. A message box
 * raised meanwhile goes through the hook, which records its text in boxes and shows a modal dialog
 * built in memory.
 */
#include "tests/afx/app/JobAppFixture.h"

#include "tests/user/DialogFixture.h"

#include "platform/kernel/Thread.h"
#include "platform/registry/Registry.h"

#include <cstdlib>

namespace {

INT_PTR BoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        // The id of the clicked button becomes the dialog's result, so ShowBox returns IDYES,
        // IDNO, IDCANCEL or IDOK to the caller as a real message box would.
        EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// A message box as the window system shows one: the text, and the buttons of its type.
int ShowBox(LPCTSTR text, UINT type) {
    dlgtest::Template box = dlgtest::Dialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME, {});
    box.caption = L"AfxApp";
    box.cx = 220;
    box.items.push_back({L"Static", text, 0xFFFF, 0, 7, 7, 206, 20});
    // The low four bits of type select the button set, and the mask drops the icon and
    // default-button flags above them. A set other than the two tested here gets a single OK
    // button.
    const std::vector<std::pair<int, const wchar_t*>> buttons =
        (type & 0xF) == MB_YESNOCANCEL ? std::vector<std::pair<int, const wchar_t*>>{{IDYES, L"&Yes"},
                                                                                     {IDNO, L"&No"},
                                                                                     {IDCANCEL, L"Cancel"}}
        : (type & 0xF) == MB_YESNO
            ? std::vector<std::pair<int, const wchar_t*>>{{IDYES, L"&Yes"}, {IDNO, L"&No"}}
            : std::vector<std::pair<int, const wchar_t*>>{{IDOK, L"OK"}};
    short x = 7;
    for (const auto& [id, label] : buttons) {
        box.items.push_back({L"Button", label, static_cast<WORD>(id), WS_TABSTOP, x, 40, 50, 14});
        // Each button is 50 units wide with a gap of 6, so three buttons start at 7, 63 and 119
        // and end at 169, within the box's 220.
        x += 56;
    }
    const std::vector<BYTE> bytes = dlgtest::Build(box);
    return static_cast<int>(DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                                    GetActiveWindow(), &BoxProc, 0));
}

} // namespace

void JobAppFixture::SetUp() {
    setenv("ORVANE_REGISTRY_DIR", m_registry.Path().c_str(), 1);
    platform::registry::ReopenStore();
    m_previousHook = platform::controls::SetMessageBoxHook([this](HWND, LPCWSTR text, LPCWSTR, UINT type) {
        boxes.emplace_back(text);
        return ShowBox(text, type);
    });
}

void JobAppFixture::TearDown() {
    EXPECT_EQ(user.Problems(), std::vector<std::string>{});
    EXPECT_EQ(user.PendingSteps(), 0u) << "steps nobody needed";
    platform::controls::SetMessageBoxHook(std::move(m_previousHook));
    platform::registry::ReopenStore();
}

int JobAppFixture::RunProgram(std::function<void()> script) {
    theApp.m_script = [script = std::move(script)] {
        script();
        // A failed ASSERT returns from the script early, before it reaches its exit step.
        // Destroying the window here ends the message loop, so RunProgram can still return.
        if (theApp.m_pMainWnd != nullptr) {
            ADD_FAILURE() << "the script left the program running";
            theApp.m_pMainWnd->DestroyWindow();
        }
    };
    // The thread gets its queue at its first look at it.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_RUN_SCRIPT, 0, 0));
    char name[] = "afxapp";
    char* argv[] = {name, nullptr};
    return platform::afx::RunApplication(1, argv);
}

CJobDoc* JobAppFixture::Doc() const {
    // Usable only while the program runs, since m_pMainWnd is null before the start and after the
    // exit.
    return static_cast<CJobDoc*>(static_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveDocument());
}

CJobView* JobAppFixture::View() const {
    return static_cast<CJobView*>(static_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveView());
}

CString JobAppFixture::Text(HWND window, int id) {
    CString text;
    CWnd::FromHandle(platform::afx::ScriptedUser::FindControl(window, id))->GetWindowText(text);
    return text;
}
