/*
 * Describes one button in a pane's caption: its place, its size and the glyph for its hit code.
 * Drawing is left to the current visual manager, and the size comes from that manager and the
 * shared glyph images, so it can change with the look.
 */
#include "ui/docking/CaptionButton.h"

#include "platform/gdi/DC.h"
#include "ui/foundation/GlyphImages.h"
#include "ui/foundation/VisualManager.h"

int CQXVPCaptionButton::s_margin = 2;

CQXVPCaptionButton::CQXVPCaptionButton() = default;

CQXVPCaptionButton::CQXVPCaptionButton(UINT nHit, BOOL bLeftAlign) : m_nHit(nHit), m_bLeftAlign(bLeftAlign) {}

CQXVPCaptionButton::~CQXVPCaptionButton() = default;

void CQXVPCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL, BOOL bMaximized, BOOL bDisabled) {
    if (m_bHidden)
        return;
    // The look picks the glyph itself (-1) and never draws a caption button lying on its side.
    VisualManagerInstance()->OnDrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                 bDisabled || !m_bEnabled, -1);
}

int CQXVPCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) const {
    using Glyph = CQXVPGlyphImages;
    // The orientation matters only for code 8, and the maximized state only for 8 and 9. Unlisted
    // codes give -1, no glyph.
    switch (m_nHit) {
    case 19:
    case 20:
        return Glyph::Close;
    case 9:
        return bMaximized ? Glyph::PinHorizontal : Glyph::PinVertical;
    case 8:
        if (bHorz)
            return bMaximized ? Glyph::ArrowLeft : Glyph::ArrowRight;
        return bMaximized ? Glyph::ArrowDown : Glyph::ArrowUp;
    case 23:
        return Glyph::LargeLeft;
    case 24:
        return Glyph::LargeRight;
    case 25:
        return Glyph::ArrowDown;
    default:
        return -1;
    }
}

CRect CQXVPCaptionButton::GetRect() const {
    // A hidden button keeps its origin but has an empty rectangle, so no point tests as inside it.
    return CRect(m_ptOrg, m_bHidden ? CSize(0, 0) : GetSize());
}

CSize CQXVPCaptionButton::GetImageSize() {
    CQXVPGlyphImages::Load();
    return CQXVPGlyphImages::GetImageSize();
}

CSize CQXVPCaptionButton::GetSize() {
    // The margin counts on both sides: a 9 by 9 image with no extra border and a margin of 2 gives
    // 13 by 13.
    return VisualManagerInstance()->GetCaptionButtonExtraBorder() + GetImageSize() +
           CSize(2 * s_margin, 2 * s_margin);
}
