#include "ui/toolbars/KeyHelper.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/TextCodec.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/Keyboard.h"

#include <array>
#include <cwctype>
#include <vector>

namespace {

// A copy of one accelerator table and the handle it was taken from.
struct TableCopy {
    HACCEL hAccel = nullptr;
    std::vector<ACCEL> entries;
};

TableCopy& CopyOf(BOOL bIsDefaultFrame) {
    static TableCopy copies[2];
    return copies[bIsDefaultFrame ? 0 : 1];
}

// The entries of the frame's table, copied anew only when the frame has another table than the last
// one asked for; null when the frame has none.
const std::vector<ACCEL>* FrameEntries(CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
    if (pWndFrame == nullptr || pWndFrame->m_hAccelTable == nullptr)
        return nullptr;
    TableCopy& copy = CopyOf(bIsDefaultFrame);
    if (copy.hAccel != pWndFrame->m_hAccelTable) {
        const int nCount = ::CopyAcceleratorTableW(pWndFrame->m_hAccelTable, nullptr, 0);
        copy.entries.assign(static_cast<size_t>(nCount > 0 ? nCount : 0), ACCEL{});
        ::CopyAcceleratorTableW(pWndFrame->m_hAccelTable, copy.entries.data(), nCount);
        copy.hAccel = pWndFrame->m_hAccelTable;
    }
    return &copy.entries;
}

// The bits that make two entries the same key: FVIRTKEY, FSHIFT, FCONTROL and FALT.
constexpr BYTE kKeyBits = 0x1D;
constexpr UINT kNumPad0 = 96;
constexpr UINT kNumPad9 = 105;
constexpr int kMaxKeyName = 50;

} // namespace

void CQXVPKeyHelper::Format(CString& str) const {
    str.Empty();
    if (m_lpAccel == nullptr)
        return;
    if (m_lpAccel->fVirt & FCONTROL)
        str += L"Ctrl+";
    if (m_lpAccel->fVirt & FSHIFT)
        str += L"Shift+";
    if (m_lpAccel->fVirt & FALT)
        str += L"Alt+";
    if (m_lpAccel->fVirt & FVIRTKEY)
        AddVirtKeyName(str, m_lpAccel->key, TRUE);
    else if (m_lpAccel->key != 27)
        str += static_cast<wchar_t>(m_lpAccel->key);
}

void CQXVPKeyHelper::AddVirtKeyName(CString& str, UINT uiVirtKey, BOOL bLast) {
    LONG lParam = static_cast<LONG>(::MapVirtualKeyW(uiVirtKey, MAPVK_VK_TO_VSC) << 16);
    // Page Up to Help share their scan codes with the number pad; the extended bit tells them apart.
    if (uiVirtKey >= 33 && uiVirtKey <= 47)
        lParam |= 1 << 24;
    wchar_t name[kMaxKeyName + 1] = {};
    ::GetKeyNameTextW(lParam, name, kMaxKeyName + 1);
    CString strName(name);
    strName.MakeLower();
    for (int i = 0; i < strName.GetLength(); ++i) {
        if (std::iswlower(strName[i])) {
            strName.SetAt(i, static_cast<wchar_t>(std::towupper(strName[i])));
            break;
        }
    }
    str += strName;
    if (!bLast)
        str += L"+";
}

BOOL CQXVPKeyHelper::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame,
                                            BOOL bIsDefaultFrame) {
    str.Empty();
    const std::vector<ACCEL>* pEntries = FrameEntries(pWndFrame, bIsDefaultFrame);
    if (pEntries == nullptr)
        return FALSE;
    for (const ACCEL& entry : *pEntries) {
        if (entry.cmd == uiCmd) {
            CQXVPKeyHelper(&entry).Format(str);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CQXVPKeyHelper::IsKeyHandled(WORD nKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
    const std::vector<ACCEL>* pEntries = FrameEntries(pWndFrame, bIsDefaultFrame);
    if (pEntries == nullptr)
        return FALSE;
    for (const ACCEL& entry : *pEntries) {
        if (entry.key == nKey && (entry.fVirt & kKeyBits) == (fVirt & kKeyBits))
            return TRUE;
    }
    return FALSE;
}

BOOL CQXVPKeyHelper::IsKeyPrintable(UINT nChar) {
    std::array<BYTE, 256> keys{};
    ::GetKeyboardState(keys.data());
    wchar_t text[10] = {};
    return ::ToUnicode(nChar, ::MapVirtualKeyW(nChar, MAPVK_VK_TO_VSC), keys.data(), text, 10, 0) > 0;
}

UINT CQXVPKeyHelper::TranslateCharToUpper(UINT nChar) {
    const BOOL bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    // Every layout's number pad types the same digits.
    if (nChar >= kNumPad0 && nChar <= kNumPad9 && !bAlt)
        return L'0' + (nChar - kNumPad0);
    if (nChar >= 'A' && nChar <= 'Z')
        return nChar;
    return bAlt ? nChar : static_cast<UINT>(platform::text::ToUpper(static_cast<wchar_t>(nChar)));
}

void CQXVPKeyHelper::CleanUp() {
    for (BOOL bIsDefaultFrame : {TRUE, FALSE})
        CopyOf(bIsDefaultFrame) = TableCopy{};
}
