#pragma once
// CQXVPKeyHelper: the text of one accelerator entry, such as "Ctrl+Shift+Alt+F5", made of the
// keyboard's own key names. Every key text the program shows (menu lines, tooltips, the keyboard
// page) is made here, so one rule holds everywhere.
//
// It also answers the questions about keys that the toolbars, menus and frames ask on every menu,
// tooltip and key press, with or without a keyboard manager: they work on the frames' own tables,
// through a copy of the last table asked for (one for the default frame, one for any other), taken
// again only when another table is asked for. Table handles are never reused, so a copy cannot
// outlive its table unnoticed.
//
// User-interface thread only.

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/user/ResourceTypes.h"

class CFrameWnd;

class CQXVPKeyHelper : public CObject {
public:
    CQXVPKeyHelper() = default;
    // The entry is the caller's and must outlive the helper's use of it.
    explicit CQXVPKeyHelper(const ACCEL* lpAccel) : m_lpAccel(lpAccel) {}

    void SetAccelerator(const ACCEL* lpAccel) { m_lpAccel = lpAccel; }
    // "Ctrl+", "Shift+", "Alt+" in that order, then the key's name for a virtual key or the
    // character itself (nothing for Escape); empty without an entry.
    void Format(CString& str) const;

    // The text of the first entry of the frame's table that sends the command; FALSE, with an empty
    // text, when the frame has no table or no entry sends it.
    static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
    // Whether the frame's table holds the key with exactly these FVIRTKEY, FCONTROL, FSHIFT and FALT
    // bits.
    static BOOL IsKeyHandled(WORD nKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
    // Whether the key types at least one character with the keys held now, in the layout in use.
    static BOOL IsKeyPrintable(UINT nChar);
    // The key as a mnemonic compares it: a number pad digit without Alt becomes its digit, a letter
    // key stays, any other key is upper-cased unless Alt is down.
    static UINT TranslateCharToUpper(UINT nChar);
    // Lets both copies go.
    static void CleanUp();

protected:
    // The key's name as the keyboard gives it, lower case with its first letter capital; "+" after
    // it unless it is the last.
    static void AddVirtKeyName(CString& str, UINT uiVirtKey, BOOL bLast);

private:
    const ACCEL* m_lpAccel = nullptr;
};
