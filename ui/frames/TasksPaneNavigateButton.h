#pragma once
// CTasksPaneNavigateButton: a plain, locked button of a tasks pane's navigation toolbar (Back and
// Forward without history lists, Home, Close). Its own class lets the toolbar tell it from the
// other buttons.

#include "ui/toolbars/ToolbarButton.h"

class CTasksPaneNavigateButton : public CQXVPToolbarButton {
    DECLARE_SERIAL(CTasksPaneNavigateButton)
public:
    CTasksPaneNavigateButton();
    CTasksPaneNavigateButton(UINT uiID, int iImage, LPCTSTR lpszText);
};
