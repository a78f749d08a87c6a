// The application bar's state in the registry: its modes, side, floating rectangle and docked
// extents. What is read is made to fit the screen before the bar takes it.

#include "ui/frames/AppBarWnd.h"

#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/frames/AppBarWndMath.h"

namespace {

constexpr wchar_t kIsAutoHide[] = L"IsAutoHide";
constexpr wchar_t kIsAlwaysOnTop[] = L"IsAlwaysOnTop";
constexpr wchar_t kSide[] = L"Side";
constexpr wchar_t kRectFloat[] = L"RectFloat";
// One value for each side, DimsDock0 to DimsDock3, numbered like the ABE_ constants.
constexpr wchar_t kDimsDock[] = L"DimsDock%d";
// A bar that never floated floats at this size in the middle of the screen.
const CSize kDefaultFloatSize(200, 240);

CString SectionOf(LPCTSTR lpszProfileName, int nIndex) {
    CString strSection;
    strSection.Format(L"%sQXVPAppBar-%d", BuildRegistryPath(QXVRegAppBars, lpszProfileName).GetString(),
                      nIndex);
    return strSection;
}

CString DimsName(int nSide) {
    CString strName;
    strName.Format(kDimsDock, nSide);
    return strName;
}

} // namespace

// Leaves m_rectFloat itself as it is; the caller decides whether to store the result.
CRect CQXVPAppBarWnd::SaneFloatRect() {
    CRect rectScreen;
    GetScreenRect(rectScreen);
    return qxvappbar::SaneFloatRect(m_rectFloat, rectScreen, kDefaultFloatSize);
}

// A value that is absent or unfit leaves the member as it was, so a partly filled section still
// loads. FALSE means only that the section could not be opened.
BOOL CQXVPAppBarWnd::LoadState(LPCTSTR lpszProfileName, int nIndex) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(SectionOf(lpszProfileName, nIndex)))
        return FALSE;
    DWORD dwValue = 0;
    if (reg.Read(kIsAutoHide, dwValue))
        m_bAutoHide = dwValue != 0;
    if (reg.Read(kIsAlwaysOnTop, dwValue))
        m_bAlwaysOnTop = dwValue != 0;
    int nSide = m_nSide;
    // The side later serves as an index into m_nDockDims, so a stored 7, for example, is passed
    // over and the present side stays.
    if (reg.Read(kSide, nSide) &&
        (nSide == kFloating || (nSide >= 0 && nSide <= static_cast<int>(ABE_BOTTOM))))
        m_nSide = nSide;
    CRect rectScreen;
    GetScreenRect(rectScreen);
    CRect rectFloat;
    if (reg.Read(kRectFloat, rectFloat))
        m_rectFloat = qxvappbar::SaneFloatRect(rectFloat, rectScreen, kDefaultFloatSize);
    // The least extent leaves room for the caption and a sizing border, so the user can still take
    // hold of the bar.
    const int nLeast = m_nCaptionHeight + ::GetSystemMetrics(SM_CYFRAME);
    // All four extents are read, not just the current side's, since a drag can take the bar to
    // another edge.
    for (int nDockSide = 0; nDockSide < 4; ++nDockSide) {
        int nExtent = 0;
        if (reg.Read(DimsName(nDockSide), nExtent))
            m_nDockDims[nDockSide] = qxvappbar::SaneExtent(nDockSide, nExtent, rectScreen, nLeast);
    }
    // Without a window only the members are set. With one, the bar is placed last, after the modes
    // and extents have been read.
    if (::IsWindow(m_hWnd)) {
        if (m_bAlwaysOnTop)
            SetAlwaysOnTop(TRUE);
        if (m_nSide == kFloating)
            Float();
        else
            SetSide(m_nSide);
    }
    return TRUE;
}

BOOL CQXVPAppBarWnd::SaveState(LPCTSTR lpszProfileName, int nIndex) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(SectionOf(lpszProfileName, nIndex)))
        return FALSE;
    // The chain stops at the first failed write; values written before it stay in the registry. A
    // floating side of -2 is stored as the unsigned DWORD with the same bits.
    BOOL bWritten = reg.Write(kIsAutoHide, static_cast<DWORD>(m_bAutoHide ? 1 : 0)) &&
                    reg.Write(kIsAlwaysOnTop, static_cast<DWORD>(m_bAlwaysOnTop ? 1 : 0)) &&
                    reg.Write(kSide, static_cast<DWORD>(m_nSide)) && reg.Write(kRectFloat, m_rectFloat);
    for (int nSide = 0; nSide < 4 && bWritten; ++nSide)
        bWritten = reg.Write(DimsName(nSide), static_cast<DWORD>(m_nDockDims[nSide]));
    return bWritten;
}
