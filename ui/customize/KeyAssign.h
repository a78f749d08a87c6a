#pragma once
// CKeyAssign: the edit in which the Keyboard page captures a new shortcut. Shift, Ctrl and Alt are
// noted as they go down and up; the first other key completes the shortcut, which the edit shows as
// its text ("Ctrl+Shift+F5"). Tab or Escape alone clear it (Tab moving on as usual); a new press
// starts over. Keys reach it before any translation, so the frame's own shortcuts never run from it.

#include "platform/afx/Edit.h"
#include "platform/user/ResourceTypes.h"
#include "ui/toolbars/KeyHelper.h"

class CKeyAssign : public CEdit {
public:
    CKeyAssign();
    ~CKeyAssign() override;

    BOOL IsKeyDefined() const { return m_bIsDefined; }
    const ACCEL& GetAccel() const { return m_Accel; }
    void ResetKey();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void SetAccelFlag(BYTE bFlag, BOOL bOn);

    BOOL m_bIsDefined = FALSE;
    ACCEL m_Accel{};
    CQXVPKeyHelper m_Helper;
    // The edit was clicked: its first key is a key of the shortcut.
    BOOL m_bIsFocused = FALSE;
};
