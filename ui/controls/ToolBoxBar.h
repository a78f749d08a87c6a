#pragma once
// CQXVPToolBoxBar: the outlook bar inside a toolbox. It hands a change of its active page and a
// press on its scroll buttons to the toolbox it lies in; inside anything else it does nothing more
// than an outlook bar.

#include "ui/frames/OutlookBar.h"

class CQXVPToolBoxBar : public CQXVPOutlookBar {
    DECLARE_DYNCREATE(CQXVPToolBoxBar)
public:
    void OnActiveTabChanged(int iTab) override;
    void OnScrollPage(BOOL bDown) override;
};
