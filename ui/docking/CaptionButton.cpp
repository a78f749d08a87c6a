#include "ui/docking/CaptionButton.h"

#include "platform/gdi/DC.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

int CQXVPCaptionButton::s_margin = 2;

CQXVPCaptionButton::CQXVPCaptionButton() = default;

CQXVPCaptionButton::CQXVPCaptionButton(UINT nHit, BOOL bLeftAlign) : m_nHit(nHit), m_bLeftAlign(bLeftAlign) {}

CQXVPCaptionButton::~CQXVPCaptionButton() = default;

void CQXVPCaptionButton::OnDraw(CDC*, BOOL, BOOL, BOOL, BOOL) {}

int CQXVPCaptionButton::GetIconID(BOOL, BOOL) const {
    return -1;
}

CRect CQXVPCaptionButton::GetRect() const {
    return CRect(m_ptOrg, m_bHidden ? CSize(0, 0) : GetSize());
}

CSize CQXVPCaptionButton::GetImageSize() {
    return CSize(9, 9);
}

CSize CQXVPCaptionButton::GetSize() {
    return GetImageSize() + CSize(2 * s_margin, 2 * s_margin);
}
