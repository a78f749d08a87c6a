/*
 * Keeps one external command together with its arguments, start folder and icon, and starts,
 * stores and draws it. SetCommand is where the command changes, on loading too, and it replaces
 * the icon in the same step. The icon held is either the tool's own, which it must destroy, or the
 * default shared by the tools; DestroyToolIcon tells the two apart. Drawing and the clipboard copy
 * work from the icon already held and load nothing themselves.
 */
#include "ui/customize/UserTool.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/MessageBox.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/SearchPath.h"
#include "platform/shell/ShellApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/SystemApi.h"
#include "ui/customize/BitmapClipboard.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>
#include <new>

IMPLEMENT_SERIAL(CQXVPUserTool, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr WORD kDefaultToolIcon = 16931;
constexpr DWORD kMaxPath = 260;
constexpr UINT kIdsInternalError = 16008;
constexpr UINT kIdsCantCopyImage = 16010;

} // namespace

// During destruction the virtual call runs this class's DestroyToolIcon, not an override in a
// derived class.
CQXVPUserTool::~CQXVPUserTool() {
    DestroyToolIcon();
}

void CQXVPUserTool::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strLabel << m_strCommand << m_strArguments << m_strInitialDirectory
           << static_cast<DWORD>(m_uiCmdId);
        return;
    }
    // The command is read into a local: SetCommand compares it with the current one, and writing
    // the member first would make a tool that already has an icon keep the old one.
    CString strCommand;
    DWORD dwCmdId = 0;
    ar >> m_strLabel >> strCommand >> m_strArguments >> m_strInitialDirectory >> dwCmdId;
    m_uiCmdId = dwCmdId;
    SetCommand(strCommand);
}

BOOL CQXVPUserTool::Invoke() {
    if (m_strCommand.IsEmpty())
        return FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    const HINSTANCE hResult = ::ShellExecuteW(
        pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr, nullptr, m_strCommand,
        m_strArguments.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strArguments),
        m_strInitialDirectory.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strInitialDirectory),
        SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(hResult) >= 32;
}

// Null counts as an empty command. Setting the same command again keeps the icon; any other
// destroys it, so a handle returned earlier must not be kept across a change.
HICON CQXVPUserTool::SetCommand(LPCTSTR lpszCmd) {
    const CString strCmd = lpszCmd != nullptr ? lpszCmd : L"";
    if (strCmd == m_strCommand && m_hIcon != nullptr)
        return m_hIcon;
    // The command is stored before the icon is loaded, because LoadToolIcon reads it from the
    // member.
    m_strCommand = strCmd;
    DestroyToolIcon();
    m_hIcon = LoadToolIcon();
    return m_hIcon;
}

HICON CQXVPUserTool::LoadToolIcon() {
    CString strPath = m_strCommand;
    // A bare name is a program along PATH; a path is taken as it is.
    if (strPath.FindOneOf(L"\\/:") < 0) {
        wchar_t found[kMaxPath] = {};
        // No default extension is passed, so the name must carry its own: "notepad.exe" can be
        // found where "notepad" is not.
        if (::SearchPathW(nullptr, strPath, nullptr, kMaxPath, found, nullptr) == 0)
            return GetDefaultToolIcon();
        strPath = found;
    }
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(strPath, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) == 0 ||
        info.hIcon == nullptr)
        return GetDefaultToolIcon();
    // The shell hands over this icon, and the tool must destroy it.
    return info.hIcon;
}

HICON CQXVPUserTool::GetDefaultToolIcon() {
    // Loaded once, at the first call, and kept for later ones, so its size stays that of the first
    // call.
    static const HICON hDefault = static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kDefaultToolIcon), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    return hDefault;
}

void CQXVPUserTool::DestroyToolIcon() {
    // Destroying the default would take it from the other tools that show it.
    if (m_hIcon != nullptr && m_hIcon != GetDefaultToolIcon())
        ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}

void CQXVPUserTool::DrawToolIcon(CDC* pDC, const CRect& rectImage) {
    if (pDC == nullptr || m_hIcon == nullptr)
        return;
    const int cx = ::GetSystemMetrics(SM_CXSMICON);
    const int cy = ::GetSystemMetrics(SM_CYSMICON);
    // With left 10 and a 16-pixel icon, a width of 30 gives 10 + 7 = 17; a width of 10 gives 10 -
    // 3 = 7, which is raised to 10.
    const int x = std::max(rectImage.left, rectImage.left + (rectImage.Width() - cx) / 2);
    const int y = std::max(rectImage.top, rectImage.top + (rectImage.Height() - cy) / 2);
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, m_hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

BOOL CQXVPUserTool::CopyIconToClipboard() {
    try {
        const CSize size(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        // A bitmap of the screen's format: one made to match a fresh memory DC would have one bit a
        // pixel.
        const HDC hScreen = ::GetDC(nullptr);
        CDC dc;
        CBitmap bitmap;
        const BOOL bMade = dc.CreateCompatibleDC(nullptr) &&
                           bitmap.Attach(::CreateCompatibleBitmap(hScreen, size.cx, size.cy));
        ::ReleaseDC(nullptr, hScreen);
        if (!bMade) {
            AfxMessageBox(kIdsCantCopyImage);
            return FALSE;
        }
        CBitmap* pOld = dc.SelectObject(&bitmap);
        const CRect rect(CPoint(0, 0), size);
        dc.FillSolidRect(rect, GlobalDataInstance().colorBtnFace);
        DrawToolIcon(&dc, rect);
        // The bitmap leaves the DC before it is passed on, since a bitmap still selected into one
        // cannot be used freely elsewhere.
        dc.SelectObject(pOld);
        CWnd* pMainWnd = AfxGetMainWnd();
        return QXVPutBitmapOnClipboard(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr, bitmap);
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    // Reached only from the handlers, as both ways through the try block return.
    AfxMessageBox(kIdsInternalError);
    return FALSE;
}
