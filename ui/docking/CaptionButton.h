#pragma once
// A small button drawn in the caption of a floating frame or a docking pane. It is no window: its
// owner keeps it in a list, places it in window coordinates, tracks the mouse over it, sets its
// flags and paints it during its own non-client paint; the button only knows its state, its size
// and its glyph, and draws through the current look.

#include "platform/base/Object.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "ui/foundation/LookSubjects.h"

class CDC;

class CQXVPCaptionButton : public CObject, public CQXVPCaptionButtonSubject {
public:
    QXVCaptionButtonFacts GetCaptionButtonFacts(BOOL bHorz, BOOL bMaximized) const override;

    CQXVPCaptionButton();
    CQXVPCaptionButton(UINT nHit, BOOL bLeftAlign = FALSE);
    ~CQXVPCaptionButton() override;

    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE,
                        BOOL bDisabled = FALSE);
    // The glyph of the shared glyph set the button shows; -1 when its hit code has none.
    virtual int GetIconID(BOOL bHorz, BOOL bMaximized = FALSE) const;

    UINT GetHit() const { return m_nHit; }
    // Position and size; a hidden button takes no room at its position.
    CRect GetRect() const;
    static CSize GetImageSize();
    static CSize GetSize();

    static int s_margin;

    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bDroppedDown = FALSE;
    // The colour the owner's caption hands the glyph; -1 when none. Reset after every paint.
    COLORREF m_clrForeground = static_cast<COLORREF>(-1);
    UINT m_nHit = 0;
    BOOL m_bLeftAlign = FALSE;
    // Top-left corner in the owner's window coordinates.
    CPoint m_ptOrg;
};
