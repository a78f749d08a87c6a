/*
 * Gathers a button's state, rectangle, colour and the glyph for the given orientation into one
 * record for the look.
 */
#include "ui/docking/CaptionButton.h"

QXVCaptionButtonFacts CQXVPCaptionButton::GetCaptionButtonFacts(BOOL bHorz, BOOL bMaximized) const {
    QXVCaptionButtonFacts facts;
    facts.rect = GetRect();
    facts.isPushed = m_bPushed;
    facts.isFocused = m_bFocused;
    facts.isDroppedDown = m_bDroppedDown;
    facts.iconId = GetIconID(bHorz, bMaximized);
    facts.foreground = m_clrForeground;
    return facts;
}
