#pragma once
// CQXVPToolBarParams: the bitmap resources a toolbar loads its image strips from; 0 stands for none.

#include "platform/base/WinTypes.h"

struct CQXVPToolBarParams {
    UINT m_uiColdResID = 0;
    UINT m_uiHotResID = 0;
    UINT m_uiDisabledResID = 0;
    UINT m_uiLargeColdResID = 0;
    UINT m_uiLargeHotResID = 0;
    UINT m_uiLargeDisabledResID = 0;
    UINT m_uiMenuResID = 0;
    UINT m_uiMenuDisabledResID = 0;
};
