// The pages the customization sheet makes, and which of them it shows for the frame and the
// program's managers.

#include "ui/customize/ToolbarCustomize.h"

#include "platform/afx/FrameWnd.h"
#include "ui/customize/CustomizePage.h"
#include "ui/customize/KeyboardManager.h"
#include "ui/customize/KeyboardPage.h"
#include "ui/customize/MenuPage.h"
#include "ui/customize/MouseManager.h"
#include "ui/customize/MousePage.h"
#include "ui/customize/OptionsPage.h"
#include "ui/customize/ToolbarsPage.h"
#include "ui/customize/ToolsPage.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/frames/FrameHandlers.h"
#include "ui/toolbars/ContextMenuManager.h"

namespace {

// The menu bar of a framework frame, single-document or MDI.
BOOL HasMenuBar(CFrameWnd* pFrame) {
    const auto* pHandlers = dynamic_cast<const CQXVPFrameHandlers*>(pFrame);
    return pHandlers != nullptr && pHandlers->GetMenuBar() != nullptr;
}

} // namespace

void CQXVPToolbarCustomize::CreatePages(const std::vector<CRuntimeClass*>& extraPages) {
    // Each page in the order the tabs show them.

    // ---- Commands ----
    m_pCustomizePage = std::make_unique<CQXVPCustomizePage>();
    m_pCustomizePage->SetAllCommandsName(m_strAllCommands);
    AddPage(m_pCustomizePage.get());

    // ---- Toolbars ----
    m_pToolbarsPage = std::make_unique<CQXVPToolbarsPage>(m_pParentFrame);
    AddPage(m_pToolbarsPage.get());

    // ---- Tools, Keyboard, Menu and Mouse come here, in that order ----
    if ((m_uiFlags & kNoTools) == 0 && g_pUserToolsManager != nullptr) {
        m_pToolsPage = std::make_unique<CQXVPToolsPage>();
        AddPage(m_pToolsPage.get());
    }
    if (g_pKeyboardManager != nullptr && m_pParentFrame != nullptr &&
        m_pParentFrame->m_hAccelTable != nullptr) {
        m_pKeyboardPage = std::make_unique<CQXVPKeyboardPage>(m_pParentFrame, m_bAutoSet);
        m_pKeyboardPage->SetAllCommandsName(m_strAllCommands);
        AddPage(m_pKeyboardPage.get());
    }
    if (g_pContextMenuManager != nullptr || HasMenuBar(m_pParentFrame)) {
        m_pMenuPage = std::make_unique<CQXVPMenuPage>(m_pParentFrame, m_bAutoSet);
        AddPage(m_pMenuPage.get());
    }
    if (g_pMouseManager != nullptr) {
        m_pMousePage = std::make_unique<CQXVPMousePage>();
        AddPage(m_pMousePage.get());
    }

    // ---- Extra pages of the caller ----
    for (CRuntimeClass* pClass : extraPages) {
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        if (auto* pPage = dynamic_cast<CPropertyPage*>(pObject.get())) {
            m_ExtraPages.emplace_back(pPage);
            pObject.release();
            AddPage(pPage);
        }
    }

    // ---- Options ----
    m_pOptionsPage = std::make_unique<CQXVPOptionsPage>(HasMenuBar(m_pParentFrame));
    AddPage(m_pOptionsPage.get());
}
