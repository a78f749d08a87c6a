/*
 * Runs the colour chooser from set-up to its answer. OnInitDialog settles the palette first, then
 * the preview, then the two pages; SetNewColor, SetPageOne and SetPageTwo spread a later choice
 * among them. m_CurrentColor is the colour compared against and copied, m_NewColor the answer.
 * m_bIsMyPalette decides whether m_palSys may be rebuilt and deleted or only detached.
 */
#include "ui/controls/ColorDialog.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ColorDialog.h"
#include "platform/afx/DDX.h"
#include "platform/controls/BasicControls.h"
#include "platform/controls/CommCtrl.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Keyboard.h"
#include "ui/controls/ColorDialogIds.h"
#include "ui/controls/ColorDialogPage1.h"
#include "ui/controls/ColorDialogPage2.h"
#include "ui/controls/ColorDialogSheet.h"
#include "ui/foundation/GlobalData.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CQXVPColorDialog, CQXVPDialog)

BEGIN_MESSAGE_MAP(CQXVPColorDialog, CQXVPDialog)
ON_WM_DESTROY()
ON_WM_SYSCOLORCHANGE()
ON_BN_CLICKED(colordialog::kSelectId, &CQXVPColorDialog::OnColorSelect)
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr int kPaletteEntries = 256;

// Puts the text on the clipboard as Unicode text; nothing when the clipboard cannot be opened.
void CopyColorText(HWND hWndOwner, const CString& text) {
    if (!::OpenClipboard(hWndOwner))
        return;
    ::EmptyClipboard();
    // One character more for the closing null: 13 characters take 14 * 2 = 28 bytes.
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, bytes); hMem != nullptr) {
        std::memcpy(::GlobalLock(hMem), text.GetString(), bytes);
        ::GlobalUnlock(hMem);
        // Once this call succeeds the system owns the memory, so it is freed here only on failure.
        if (::SetClipboardData(CF_UNICODETEXT, hMem) == nullptr)
            ::GlobalFree(hMem);
    }
    ::CloseClipboard();
}

} // namespace

CQXVPColorDialog::CQXVPColorDialog(COLORREF clrInit, CWnd* pParentWnd, HPALETTE hPal)
    : CQXVPDialog(colordialog::kDialogTemplate, pParentWnd), m_CurrentColor(clrInit), m_NewColor(clrInit) {
    m_bLocalResources = TRUE;
    if (hPal != nullptr) {
        m_palSys.Attach(hPal);
        m_bIsMyPalette = FALSE;
    }
}

CQXVPColorDialog::~CQXVPColorDialog() {
    // Takes the caller's handle out of m_palSys, whose destructor would otherwise delete it.
    if (!m_bIsMyPalette)
        m_palSys.Detach();
}

INT_PTR CQXVPColorDialog::DoModal() {
    // The window classes must exist before the template's controls are created, or the dialog
    // cannot open.
    platform::controls::RegisterBasicControls();
    InitCommonControls();
    return CQXVPDialog::DoModal();
}

void CQXVPColorDialog::DoDataExchange(CDataExchange* pDX) {
    CQXVPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, colordialog::kSelectId, m_btnColorSelect);
    DDX_Control(pDX, colordialog::kPlaceholderId, m_wndStaticPlaceHolder);
    DDX_Control(pDX, colordialog::kPreviewId, m_wndColors);
}

BOOL CQXVPColorDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which binds the button, placeholder and preview members
    // used below.
    CQXVPDialog::OnInitDialog();
    if (CWnd* pMainWnd = AfxGetMainWnd(); pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr &&
                                          (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    // Returns before the pages exist, so SetPageOne and SetPageTwo must not be called on this
    // path.
    if (GlobalDataInstance().bitsPerPixel < 8) {
        HandOverToPlatformDialog();
        return TRUE;
    }
    if (m_palSys.GetSafeHandle() == nullptr)
        RebuildPalette();

    m_wndColors.SetType(CQXVPColorPickerCtrl::CURRENT);
    m_wndColors.SetPalette(&m_palSys);
    m_wndColors.SetOldColor(m_CurrentColor);
    m_wndColors.SetColor(m_NewColor);

    m_pPropSheet = std::make_unique<CPropertySheetCtrl>();
    m_pColourSheetOne = std::make_unique<CColorPage1>();
    m_pColourSheetTwo = std::make_unique<CColorPage2>();
    // Set before Create, since the Standard page's OnInitDialog reads the palette through
    // m_pDialog.
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo->m_pDialog = this;
    m_pPropSheet->AddPage(m_pColourSheetOne.get());
    m_pPropSheet->AddPage(m_pColourSheetTwo.get());
    m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0);
    CRect rectPlaceholder;
    // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    m_wndStaticPlaceHolder.GetWindowRect(rectPlaceholder);
    ScreenToClient(rectPlaceholder);
    m_pPropSheet->SetWindowPos(nullptr, rectPlaceholder.left, rectPlaceholder.top, rectPlaceholder.Width(),
                               rectPlaceholder.Height(), SWP_NOZORDER | SWP_NOACTIVATE);

    SetPageOne(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
    SetPageTwo(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));

    m_btnColorSelect.SetImage(colordialog::kSelectBitmap);
    m_hcurPicker = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(colordialog::kPickerCursor));
    if (m_hcurPicker == nullptr)
        m_hcurPicker = ::LoadCursor(nullptr, IDC_CROSS);
    return TRUE;
}

void CQXVPColorDialog::HandOverToPlatformDialog() {
    CColorDialog dlg(m_CurrentColor, CC_FULLOPEN | CC_ANYCOLOR, GetParent());
    const INT_PTR nResult = dlg.DoModal();
    // Taken whatever the answer; only the result passed to EndDialog tells the caller of DoModal
    // whether a choice was made.
    m_NewColor = dlg.GetColor();
    EndDialog(static_cast<int>(nResult));
}

void CQXVPColorDialog::SetNewColor(COLORREF rgb) {
    m_NewColor = rgb;
    m_wndColors.SetColor(rgb);
    // UpdateWindow paints at once instead of waiting for the message queue.
    if (m_wndColors.GetSafeHwnd() != nullptr)
        m_wndColors.UpdateWindow();
}

void CQXVPColorDialog::SetPageOne(BYTE R, BYTE G, BYTE B) {
    m_pColourSheetOne->m_hexpicker.SetRGB(R, G, B);
    m_pColourSheetOne->m_hexpicker_greyscale.SetRGB(R, G, B);
}

void CQXVPColorDialog::SetPageTwo(BYTE R, BYTE G, BYTE B) {
    m_pColourSheetTwo->SetColor(R, G, B);
}

void CQXVPColorDialog::RebuildPalette() {
    // For the dialog's own palette only: with a caller's palette attached, this would delete the
    // caller's object. The old handle must go before CreatePalette attaches a new one.
    m_palSys.DeleteObject();
    // LOGPALETTE already holds one entry, so 255 more are added: 8 + 255 * 4 = 1028 bytes.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (kPaletteEntries - 1) * sizeof(PALETTEENTRY));
    auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = kPaletteEntries;
    HDC hDC = ::GetDC(nullptr);
    ::GetSystemPaletteEntries(hDC, 0, kPaletteEntries, pLogPalette->palPalEntry);
    ::ReleaseDC(nullptr, hDC);
    m_palSys.CreatePalette(pLogPalette);
}

void CQXVPColorDialog::OnDestroy() {
    // Leaves no handle behind, so another DoModal builds a fresh palette in OnInitDialog. A
    // caller's palette stays attached until the destructor.
    if (m_bIsMyPalette)
        m_palSys.DeleteObject();
    CQXVPDialog::OnDestroy();
}

void CQXVPColorDialog::OnSysColorChange() {
    CQXVPDialog::OnSysColorChange();
    GlobalDataInstance().UpdateSysColors();
    // A caller's palette is not rebuilt, and the depth test and the repaint are skipped with it.
    if (!m_bIsMyPalette)
        return;
    if (GlobalDataInstance().bitsPerPixel < 8) {
        ShowWindow(SW_HIDE);
        HandOverToPlatformDialog();
        return;
    }
    RebuildPalette();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CQXVPColorDialog::PreTranslateMessage(MSG* pMsg) {
    // Ctrl+C and Ctrl+Insert copy m_CurrentColor, not the new colour, in the form RGB (255, 128,
    // 0). The key still goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT) &&
        ::GetKeyState(VK_CONTROL) < 0) {
        CString text;
        text.Format(L"RGB (%d, %d, %d)", static_cast<int>(GetRValue(m_CurrentColor)),
                    static_cast<int>(GetGValue(m_CurrentColor)), static_cast<int>(GetBValue(m_CurrentColor)));
        CopyColorText(m_hWnd, text);
    }
    return CQXVPDialog::PreTranslateMessage(pMsg);
}
