// The image strip's colour operations.

#include "ui/foundation/ToolBarImages.h"

#include "ui/foundation/GlobalData.h"

void CQXVPToolBarImages::FillDitheredRect(CDC* pDC, LPCRECT lpRect) {
    pDC->FillRect(lpRect, &GlobalDataInstance().brushLight);
}
