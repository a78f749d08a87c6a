#include "ui/docking/MenuService.h"

namespace {

// What docking meets while no toolbars are there: no menu is open and none can be shown.
class CNoMenuService : public CQXVPMenuService {
public:
    BOOL IsMenuOpen() const override { return FALSE; }
    void CloseOpenMenu() override {}
    void UpdateMenuShadows() override {}
    BOOL CanTrackMenu() const override { return FALSE; }
    UINT TrackMenu(HMENU, int, int, CWnd*, BOOL) override { return 0; }
};

constinit CQXVPMenuService* s_pInstalledMenuService = nullptr;

} // namespace

CQXVPMenuService& CQXVPMenuService::Get() {
    static CNoMenuService s_noMenus;
    return s_pInstalledMenuService != nullptr ? *s_pInstalledMenuService : s_noMenus;
}

CQXVPMenuService* CQXVPMenuService::Install(CQXVPMenuService* pService) {
    CQXVPMenuService* pReplaced = s_pInstalledMenuService;
    s_pInstalledMenuService = pService;
    return pReplaced;
}
