#pragma once
// CQXVPOptionsPage: the customization sheet's Options page. Each box switches at once the
// program-wide setting it mirrors: screen tips on toolbars and the shortcut keys in them, large
// icons, the 2000 look, and the personalized menus (recently used commands first, full menus after
// a short delay); a button empties the record of the commands used. The toolbars' parameters, which
// the workspace saves, keep the settings.

#include "platform/afx/Button.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/Static.h"

class CQXVPOptionsPage : public CPropertyPage {
public:
    // bIsMenuBarExist: the frame has a menu bar, whose menus the personalized menus shorten.
    explicit CQXVPOptionsPage(BOOL bIsMenuBarExist);
    ~CQXVPOptionsPage() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnShowTooltips();
    void OnShowTooltipsWithKeys();
    void OnRecentlyUsedMenus();
    void OnShowAllMenusAfterDelay();
    void OnLargeIcons();
    void OnLook2000();
    void OnResetUsageData();
    DECLARE_MESSAGE_MAP()

private:
    CButton m_wndVisualizations;
    CButton m_wndLook2000;
    CButton m_wndLargeIcons;
    CButton m_wndRecentlyUsedMenus;
    CButton m_wndResetUsageBtn;
    CStatic m_wndRuMenusLine;
    CStatic m_wndRuMenusTitle;
    CButton m_wndShowAllMenusDelay;
    CButton m_wndShowShortcutKeys;
    int m_bShowTooltips;
    int m_bShowShortcutKeys;
    int m_bRecentlyUsedMenus;
    int m_bShowAllMenusDelay;
    int m_bLargeIcons;
    int m_bLook2000;
    BOOL m_bIsMenuBarExist;
};
