// The control bar layer of a bar's registry state: where it was last docked and floated.

#include "ui/docking/ControlBar.h"

BOOL CQXVPControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    return CQXVPBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CQXVPControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    return CQXVPBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
}
