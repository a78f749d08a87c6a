#include "platform/afx/AfxWin.h"

#include "platform/base/TextCodec.h"

namespace platform::afx {

int RunApplication(int argc, char** argv) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        return -1;
    }
    std::vector<CString> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(platform::text::Utf8ToWide(argv[i]).c_str());
    }
    pApp->SetArguments(std::move(arguments));
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        // A failed start still cleans up: a main window made so far goes, and ExitInstance runs.
        if (pApp->m_pMainWnd != nullptr) {
            pApp->m_pMainWnd->DestroyWindow();
        }
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

} // namespace platform::afx
