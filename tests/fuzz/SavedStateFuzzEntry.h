#pragma once
// The saved user-interface state's fuzzing entry, shared by the libFuzzer targets of the toolbar,
// frame and workspace loaders and by the test that replays their seed corpora with the normal build.
// It defines classes, so exactly one source per program includes it.
//
// A real state is saved first, into a registry in a temporary folder of its own: the frame tests'
// frame (menu bar, three toolbars, two panes) with a floating toolbar, a user-defined toolbar and a
// torn-off bar, saved by the workspace as the program saves at its end. An input is one BYTE that
// picks one value of that state among the values of the loader (modulo their count), then the bytes
// the value holds instead of its saved ones.
//
// Load, the fuzzer's, feeds each input to the frame made once, at the harness's start, from the
// saved state: the reader of the value runs on it as the program's load runs it (a bar's own load
// for its sections, the torn-off bars' load, the docking layout's, the placement's, the workspace's
// own load for the rest), the frame lays itself out, and the value gets its saved bytes back and is
// read again, which brings the frame back to the saved state. Making a frame per input took ~400 ms
// under the sanitizers, too slow to explore. LoadAtStart makes a frame the way the program makes its
// own instead, so the workspace reads the whole state through the registry as at every start; the
// frame lays itself out, paints and is destroyed. Both restore the saved bytes.
//
// The toolbars' own sections (buttons and names, and the user-defined toolbars' lists and copies of
// their bar state) are the toolbar loader's; the bars' docking state, the docking layout, the
// torn-off bars and the window placement the frame's; the rest (version stamp, toolbar parameters,
// command and context-menu managers) the workspace's. User-interface thread only.

#include "platform/afx/WinApp.h"
#include "platform/controls/MessageBox.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Thread.h"
#include "platform/registry/Registry.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/FrameTestFrame.h"
#include "tests/fuzz/FuzzScratchFolder.h"
#include "ui/customize/Install.h"
#include "ui/docking/BaseControlBar.h"
#include "ui/docking/DockManager.h"
#include "ui/frames/FrameImpl.h"
#include "ui/frames/Workspace.h"
#include "ui/toolbars/ToolbarButton.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace savedstatefuzz {

enum class Loader { kToolBar, kFrame, kWorkspace };

inline void Require(bool bHeld) {
    if (!bHeld)
        std::abort();
}

// One value of the saved state, by its key below HKEY_CURRENT_USER.
struct StoredValue {
    std::wstring strKey;
    std::wstring strName;
    DWORD dwType = REG_NONE;
    std::vector<BYTE> data;
};

constexpr wchar_t kAppKey[] = L"Software\\Orvane";
constexpr UINT kFirstUserToolbar = 0xE830;
constexpr UINT kTornOffBar = 0xE840;

// The frame tests' frame with the range of user-defined toolbars the program keeps, set before the
// workspace loads the state.
class CSavedStateFrame : public framestest::CFrameTestFrame {
protected:
    BOOL CreateMoreBars() override {
        GetFrameImpl().SetUserToolbarRange(kFirstUserToolbar, kFirstUserToolbar + 2);
        return TRUE;
    }
};

inline void Pump() {
    platform::user::input::PumpUntilIdle();
}

// Every value below the key, depth first.
inline void CollectValues(const std::wstring& strKey, std::vector<StoredValue>& values) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        std::array<wchar_t, 256> name{};
        DWORD nLength = static_cast<DWORD>(name.size());
        DWORD dwType = 0;
        DWORD nBytes = 0;
        if (RegEnumValueW(hKey, i, name.data(), &nLength, nullptr, &dwType, nullptr, &nBytes) !=
            ERROR_SUCCESS)
            break;
        StoredValue value{strKey, name.data(), dwType, std::vector<BYTE>(nBytes)};
        Require(RegQueryValueExW(hKey, name.data(), nullptr, &dwType, value.data.data(), &nBytes) ==
                ERROR_SUCCESS);
        values.push_back(std::move(value));
    }
    std::vector<std::wstring> subKeys;
    for (DWORD i = 0;; ++i) {
        std::array<wchar_t, 256> name{};
        DWORD nLength = static_cast<DWORD>(name.size());
        if (RegEnumKeyExW(hKey, i, name.data(), &nLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        subKeys.push_back(strKey + L"\\" + name.data());
    }
    RegCloseKey(hKey);
    for (const std::wstring& strSubKey : subKeys)
        CollectValues(strSubKey, values);
}

inline Loader LoaderOf(const StoredValue& value) {
    const auto has = [&](const wchar_t* part) { return value.strKey.find(part) != std::wstring::npos; };
    if (has(L"\\QXVToolBar-") || has(L"\\QXVToolBars") || has(L"\\QXVControlBars") ||
        has(L"\\QXVPBaseControlBars") || has(L"\\QXVMenuBar"))
        return Loader::kToolBar;
    if (has(L"\\QXVPControlBar-") || has(L"\\QXVPBaseControlBar-") || has(L"\\QXVPDockManager-") ||
        has(L"\\WindowPlacement") || has(L"\\ControlBars"))
        return Loader::kFrame;
    return Loader::kWorkspace;
}

class CSavedStateHarness {
public:
    CSavedStateHarness() {
        // The framework started as the program starts it.
        QXVInstallFramework();
        m_folder = fuzzscratch::MakeScratchFolder("orvane-saved-state");
        if (const char* previous = std::getenv("ORVANE_REGISTRY_DIR"))
            m_previousFolder = previous;
        setenv("ORVANE_REGISTRY_DIR", m_folder.c_str(), 1);
        platform::registry::ReopenStore();
        platform::kernel::Clock::SetManual(5'000'000);
        // A load never asks the user: every box is answered at once.
        m_previousHook =
            platform::controls::SetMessageBoxHook([](HWND, LPCWSTR, LPCWSTR, UINT) { return IDOK; });
        m_app.SetRegistryKey(L"Orvane");
        m_workspace.SetRegistryBase(L"Settings");
        SaveState();
        m_pFrame = MakeFrame();
        Require(m_pFrame != nullptr);
        HideWindows();
    }

    ~CSavedStateHarness() {
        m_pFrame->DestroyWindow();
        Pump();
        platform::controls::SetMessageBoxHook(std::move(m_previousHook));
        platform::kernel::Clock::SetAutomatic();
        if (m_previousFolder)
            setenv("ORVANE_REGISTRY_DIR", m_previousFolder->c_str(), 1);
        else
            unsetenv("ORVANE_REGISTRY_DIR");
        platform::registry::ReopenStore();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    CSavedStateHarness(const CSavedStateHarness&) = delete;
    CSavedStateHarness& operator=(const CSavedStateHarness&) = delete;

    // The saved values the loader reads, in the order an input's first byte picks them.
    std::vector<const StoredValue*> ValuesOf(Loader loader) const {
        std::vector<const StoredValue*> values;
        for (const StoredValue& value : m_saved)
            if (LoaderOf(value) == loader)
                values.push_back(&value);
        return values;
    }

    // The input that puts back the saved bytes of the loader's value at the index.
    std::vector<BYTE> SavedInput(Loader loader, std::size_t index) const {
        const StoredValue& value = *ValuesOf(loader).at(index);
        std::vector<BYTE> input(1 + value.data.size());
        input[0] = static_cast<BYTE>(index);
        std::copy(value.data.begin(), value.data.end(), input.begin() + 1);
        return input;
    }

    // The input read into the frame made at the start.
    void Load(Loader loader, const std::uint8_t* data, std::size_t size) {
        const StoredValue* pValue = ValueOf(loader, data, size);
        if (pValue == nullptr)
            return;
        Write(*pValue, data + 1, size - 1);
        LoadValue(*pValue);
        RequireEveryBar(*m_pFrame);
        m_pFrame->RecalcLayout();
        Write(*pValue, pValue->data.data(), pValue->data.size());
        LoadValue(*pValue);
        HideWindows();
    }

    // The input read as the program's start reads the whole state, by a frame made for it.
    void LoadAtStart(Loader loader, const std::uint8_t* data, std::size_t size) {
        const StoredValue* pValue = ValueOf(loader, data, size);
        if (pValue == nullptr)
            return;
        Write(*pValue, data + 1, size - 1);
        CSavedStateFrame* pFrame = MakeFrame();
        Require(pFrame != nullptr);
        RequireEveryBar(*pFrame);
        pFrame->RecalcLayout();
        ::RedrawWindow(pFrame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        pFrame->DestroyWindow();
        Pump();
        Write(*pValue, pValue->data.data(), pValue->data.size());
    }

private:
    // The frame and its floating bars hidden, so that what a load changes lays out without painting:
    // a paint takes a surface of the window's size, which cost most of an input's time.
    static void HideWindows() {
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM) {
                ::ShowWindow(hWnd, SW_HIDE);
                return TRUE;
            },
            0);
        Pump();
    }

    // The loader's value an input picks; none for an empty input.
    const StoredValue* ValueOf(Loader loader, const std::uint8_t* data, std::size_t size) const {
        const std::vector<const StoredValue*> values = ValuesOf(loader);
        return size == 0 || values.empty() ? nullptr : values[data[0] % values.size()];
    }

    // Whatever the state held, the program has its frame and every bar of it.
    static void RequireEveryBar(CSavedStateFrame& frame) {
        for (const CWnd* pBar :
             {static_cast<CWnd*>(&frame.m_wndMenuBar), static_cast<CWnd*>(&frame.m_wndStandard),
              static_cast<CWnd*>(&frame.m_wndFormat), static_cast<CWnd*>(&frame.m_wndSearch)})
            Require(::IsWindow(pBar->GetSafeHwnd()));
    }

    // The frame's bars that read sections of their own: its docked and floating bars and the
    // user-defined toolbars (the torn-off bars are read with their list).
    std::vector<CQXVPBaseControlBar*> Bars() const {
        CQXVPFrameImpl& impl = m_pFrame->GetFrameImpl();
        std::vector<CQXVPBaseControlBar*> bars{&m_pFrame->m_wndMenuBar, &m_pFrame->m_wndStandard,
                                               &m_pFrame->m_wndFormat, &m_pFrame->m_wndSearch};
        const auto add = [&bars](CQXVPBaseControlBar* pBar) {
            if (std::find(bars.begin(), bars.end(), pBar) == bars.end())
                bars.push_back(pBar);
        };
        if (const CQXVPDockManager* pManager = impl.GetDockManager()) {
            const CObList& list = pManager->GetControlBars();
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                add(static_cast<CQXVPBaseControlBar*>(list.GetNext(pos)));
        }
        for (CQXVPToolBar* pBar : impl.GetUserToolbars())
            add(pBar);
        return bars;
    }

    // Runs the readers of the value on the frame, as the workspace's load of the state runs them.
    void LoadValue(const StoredValue& value) {
        const auto has = [&](const wchar_t* part) { return value.strKey.find(part) != std::wstring::npos; };
        CQXVPFrameImpl& impl = m_pFrame->GetFrameImpl();
        const CString strPath = m_workspace.GetRegSectionPath();
        if (LoaderOf(value) == Loader::kWorkspace) {
            m_workspace.LoadState(static_cast<LPCTSTR>(nullptr), nullptr);
        } else if (has(L"\\ControlBars-TearOff")) {
            impl.LoadTearOffBars();
        } else if (has(L"\\QXVPDockManager-")) {
            impl.LoadDockState(strPath);
            impl.ApplyLoadedDockLayout();
        } else if (has(L"\\WindowPlacement")) {
            m_workspace.ReloadWindowPlacement(m_pFrame);
        } else {
            for (CQXVPBaseControlBar* pBar : Bars())
                pBar->LoadState(strPath, -1, static_cast<UINT>(-1));
        }
    }

    static CSavedStateFrame* MakeFrame() {
        auto* pFrame = new CSavedStateFrame;
        const BOOL bMade = framestest::CFrameTestFrame::Load(pFrame, CRect(40, 40, 760, 560));
        Pump();
        return bMade ? pFrame : nullptr;
    }

    static void Write(const StoredValue& value, const BYTE* data, std::size_t size) {
        HKEY hKey = nullptr;
        Require(RegCreateKeyExW(HKEY_CURRENT_USER, value.strKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &hKey, nullptr) == ERROR_SUCCESS);
        Require(RegSetValueExW(hKey, value.strName.c_str(), 0, value.dwType, data,
                               static_cast<DWORD>(size)) == ERROR_SUCCESS);
        RegCloseKey(hKey);
    }

    // The state the program leaves after a user floated a toolbar, made a toolbar of their own and
    // tore a menu off into a bar.
    void SaveState() {
        CSavedStateFrame* pFrame = MakeFrame();
        Require(pFrame != nullptr);
        CQXVPFrameImpl& impl = pFrame->GetFrameImpl();
        pFrame->m_wndFormat.FloatControlBar(CRect(420, 300, 560, 340));
        CQXVPToolBar* pUser = impl.CreateUserToolbar(L"Mine");
        Require(pUser != nullptr);
        pUser->InsertButton(std::make_unique<CQXVPToolbarButton>(ID_FRAME_NEW, 0, nullptr));
        pUser->InsertButton(std::make_unique<CQXVPToolbarButton>(ID_FRAME_FIND, -1, L"Find"));
        auto* pTornOff = new CQXVPToolBar;
        Require(pTornOff->Create(pFrame, CQXVPFrameImpl::kUserToolbarStyle, kTornOffBar));
        pTornOff->SetWindowText(L"Edit");
        pTornOff->InsertButton(std::make_unique<CQXVPToolbarButton>(ID_FRAME_COPY, 4, L"&Copy"));
        pTornOff->EnableDocking(CBRS_ALIGN_ANY);
        pTornOff->FloatControlBar(CRect(300, 380, 400, 420));
        impl.AddTearOffBar(pTornOff);
        Pump();
        Require(m_workspace.SaveState(nullptr, &impl));
        pFrame->DestroyWindow();
        Pump();
        CollectValues(kAppKey, m_saved);
        Require(!ValuesOf(Loader::kToolBar).empty() && !ValuesOf(Loader::kFrame).empty() &&
                !ValuesOf(Loader::kWorkspace).empty());
    }

    std::filesystem::path m_folder;
    std::optional<std::string> m_previousFolder;
    platform::controls::MessageBoxHook m_previousHook;
    CWinApp m_app{L"Orvane"};
    CQXVPWorkspace m_workspace{TRUE};
    std::vector<StoredValue> m_saved;
    CSavedStateFrame* m_pFrame = nullptr;
};

} // namespace savedstatefuzz
