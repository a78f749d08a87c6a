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
// Read, the fuzzer's, hands each input to the reader of its value as the program's load runs it
// before applying what it read (a toolbar's stored buttons, the docking layout, the torn-off bars,
// the window placement, the toolbars' parameters, the command manager's lists, the version stamp),
// with no frame: applying a value to the bars of a live frame lays out every bar, which kept the
// fuzzer at a few inputs a second. A value read through the registry gets its saved bytes back
// after. LoadAtStart makes a frame the way the program makes its own instead, so the workspace reads
// the whole state through the registry and applies it as at every start; the frame lays itself out,
// paints and is destroyed, and the saved bytes come back. The values a bar's docking layer reads
// into the live bar (where it was docked and floated, whether it shows) and a toolbar's name kept
// beside its buttons have no reader of their own, and are read only the start's way.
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
#include "ui/docking/SavedLayoutStream.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryForm.h"
#include "ui/frames/FrameImpl.h"
#include "ui/frames/TearOffBarsStoredState.h"
#include "ui/frames/Workspace.h"
#include "ui/frames/WorkspaceVersionStoredState.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolBarParametersStoredState.h"
#include "ui/toolbars/ToolBarStoredState.h"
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
    }

    ~CSavedStateHarness() {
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

    // The input read by the reader of its value, as the program reads it before applying it.
    void Read(Loader loader, const std::uint8_t* data, std::size_t size) {
        const StoredValue* pValue = ValueOf(loader, data, size);
        if (pValue == nullptr)
            return;
        // The toolbar's form and the docking layout are read from the value's bytes alone.
        const registryform::ByteView bytes(data + 1, size - 1);
        if (IsToolBarButtons(*pValue)) {
            ReadToolBarButtons(bytes);
            return;
        }
        if (pValue->strKey.find(L"\\QXVPDockManager-") != std::wstring::npos) {
            docking::layout::SavedLayout layout;
            docking::layout::LoadLayout(bytes, layout);
            return;
        }
        Write(*pValue, data + 1, size - 1);
        ReadValue(*pValue);
        Write(*pValue, pValue->data.data(), pValue->data.size());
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

    static bool IsToolBarButtons(const StoredValue& value) {
        return value.strKey.find(L"QXVToolBar-") != std::wstring::npos && value.strName == L"Buttons";
    }

    // A toolbar's stored buttons read whole, as a bar that is not locked reads them, and dropped.
    static void ReadToolBarButtons(registryform::ByteView bytes) {
        registryform::Load(bytes, [](CArchive& ar) {
            const QXVToolBarStoredState state = ReadToolBarStoredState(ar, FALSE);
            for (const auto& pButton : state.buttons)
                Require(pButton != nullptr);
        });
    }

    // Runs the reader of the value from the registry, as the loads run it before applying what it
    // read.
    void ReadValue(const StoredValue& value) {
        const auto has = [&](const wchar_t* part) { return value.strKey.find(part) != std::wstring::npos; };
        const CString strPath = m_workspace.GetRegSectionPath();
        if (has(L"\\ControlBars-TearOff-")) {
            const auto bars = ReadTearOffBarsStoredState(strPath + QXVRegTearOffBars);
            for (const QXVTearOffBarStoredState& bar : bars)
                Require(bar.pBar != nullptr && bar.pBar->GetSafeHwnd() == nullptr);
        } else if (has(L"\\WindowPlacement")) {
            CRect rectNormal;
            int nFlags = 0;
            int nShowCmd = 0;
            m_workspace.LoadWindowPlacement(rectNormal, nFlags, nShowCmd);
        } else if (has(L"\\QXVToolbarParameters")) {
            ReadToolBarParametersStoredState(strPath);
        } else if (has(L"\\QXVCommandManager")) {
            GetCommandManager()->LoadState(strPath);
        } else if (has(L"\\QXVControlBarVersion")) {
            ReadWorkspaceVersionStoredState(m_workspace.GetRegSectionPath(QXVRegVersion));
        }
    }

    static CSavedStateFrame* MakeFrame() {
        auto* pFrame = framestest::CFrameTestFrame::Make<CSavedStateFrame>(CRect(40, 40, 760, 560));
        Pump();
        return pFrame;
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
};

} // namespace savedstatefuzz
