#pragma once
// What the tests of the keyboard, mouse and user-tools managers share: a registry of the test's own
// under the application's key, the workspace that loads and saves the managers and deletes them as it
// goes, a frame that notes the commands it hears, and a stored value written as a damaged or foreign
// program would leave it.

#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "tests/support/ui/CommandsHeard.h"
#include "tests/toolbars/RegistryScope.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/Workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace customizetest {

using CCommandsHeardFrame = testsupport::CCommandsHeard<CFrameWnd>;

class ManagerFixture : public ::testing::Test {
protected:
    ManagerFixture() { m_app.SetRegistryKey(L"Orvane"); }

    // The bytes as the binary value of that name in the key below the workspace's path.
    void WriteStoredValue(LPCTSTR lpszSubKey, LPCTSTR lpszValue, std::vector<BYTE> bytes) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(registry.CreateKey(m_workspace->GetRegSectionPath() + lpszSubKey));
        ASSERT_TRUE(registry.Write(lpszValue, bytes.data(), static_cast<UINT>(bytes.size())));
    }

    toolbarstest::RegistryScope m_registry;
    CWinApp m_app{L"ManagersTest"};
    std::unique_ptr<CQXVPWorkspace> m_workspace = std::make_unique<CQXVPWorkspace>();
};

} // namespace customizetest
