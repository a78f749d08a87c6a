// The image editor: its controls, tools and preview.

#include "ui/customize/ImageEditDlg.h"

#include "platform/afx/AfxMsg.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DDX.h"
#include "platform/afx/PaintDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CQXVPImageEditDlg, CQXVPDialog)

namespace {

// The tool of each command from fill (16901) to ellipse (16906).
constexpr int kImageToolOfCommand[] = {
    CImagePaintArea::IMAGE_EDIT_MODE_FILL,  CImagePaintArea::IMAGE_EDIT_MODE_PEN,
    CImagePaintArea::IMAGE_EDIT_MODE_COLOR, CImagePaintArea::IMAGE_EDIT_MODE_LINE,
    CImagePaintArea::IMAGE_EDIT_MODE_RECT,  CImagePaintArea::IMAGE_EDIT_MODE_ELLIPSE};
// The table is indexed by the command id less kIdToolFill: 16906 - 16901 + 1 = 6 entries. The
// check catches a wrong count but not a wrong order.
static_assert(std::size(kImageToolOfCommand) ==
              CQXVPImageEditDlg::kIdToolEllipse - CQXVPImageEditDlg::kIdToolFill + 1);

// The default palette's entries a screen of 16 colours shows for certain: all but the four that
// such a screen may set for itself (8 to 11).
constexpr UINT kImageEditSysColors = 16;
constexpr UINT kImageEditFirstVariable = 8;
constexpr UINT kImageEditVariableCount = 4;

} // namespace

BEGIN_MESSAGE_MAP(CQXVPImageEditDlg, CQXVPDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_KICKIDLE, &CQXVPImageEditDlg::OnKickIdle)
ON_COMMAND_RANGE(CQXVPImageEditDlg::kIdToolFill, CQXVPImageEditDlg::kIdToolEllipse,
                 &CQXVPImageEditDlg::OnToolCommand)
ON_UPDATE_COMMAND_UI_RANGE(CQXVPImageEditDlg::kIdToolFill, CQXVPImageEditDlg::kIdToolEllipse,
                           &CQXVPImageEditDlg::OnUpdateToolCommand)
ON_COMMAND(CQXVPImageEditDlg::kIdToolCopy, &CQXVPImageEditDlg::OnToolCopy)
ON_COMMAND(CQXVPImageEditDlg::kIdToolPaste, &CQXVPImageEditDlg::OnToolPaste)
ON_UPDATE_COMMAND_UI(CQXVPImageEditDlg::kIdToolPaste, &CQXVPImageEditDlg::OnUpdateToolPaste)
ON_COMMAND(CQXVPImageEditDlg::kIdToolClear, &CQXVPImageEditDlg::OnToolClear)
ON_COMMAND(CQXVPImageEditDlg::kIdcColorPicker, &CQXVPImageEditDlg::OnColor)
END_MESSAGE_MAP()

CQXVPImageEditDlg::CQXVPImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPerPixel)
    : CQXVPDialog(IDD, pParent), m_wndLargeDrawArea(this), m_pBitmap(pBitmap),
      m_nBitsPerPixel(nBitsPerPixel) {
    m_bLocalResources = TRUE;
    BITMAP bmp;
    // The dialog works on the caller's bitmap itself and does not own it, so the bitmap must
    // outlive the dialog. Its size is read once here and places the preview later.
    m_pBitmap->GetBitmap(&bmp);
    m_sizeImage = CSize(bmp.bmWidth, bmp.bmHeight);
    // -1 stands for the bitmap's own depth; the result decides in CreateColorBar which colours are
    // offered.
    if (m_nBitsPerPixel == -1)
        m_nBitsPerPixel = bmp.bmBitsPixel;
}

CQXVPImageEditDlg::~CQXVPImageEditDlg() = default;

void CQXVPImageEditDlg::DoDataExchange(CDataExchange* pDX) {
    CQXVPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcColorPicker, m_wndColorPickerLocation);
    DDX_Control(pDX, kIdcPaletteBar, m_wndPaletteBarLocation);
    DDX_Control(pDX, kIdcPreview, m_wndPreview);
    DDX_Control(pDX, kIdcDrawArea, m_wndLargeDrawArea);
}

BOOL CQXVPImageEditDlg::OnInitDialog() {
    CQXVPDialog::OnInitDialog();
    if (GlobalDataInstance().IsMainWindowRTL())
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    m_wndLargeDrawArea.SetPaintBitmap(m_pBitmap);
    CreatePaletteBar();
    CreateColorBar();

    m_wndPreview.GetWindowRect(m_rectPreviewFrame);
    ScreenToClient(m_rectPreviewFrame);
    // The placeholder gives only the centre; the image is shown around it at its real size, with
    // the frame 4 pixels outside. A 16 by 16 image centred on (50, 40) covers (42, 32) to (58,
    // 48), and its frame (38, 28) to (62, 52).
    const CPoint ptCentre = m_rectPreviewFrame.CenterPoint();
    m_rectPreviewImage = CRect(CPoint(ptCentre.x - m_sizeImage.cx / 2, ptCentre.y - m_sizeImage.cy / 2),
                               CSize(m_sizeImage.cx, m_sizeImage.cy));
    m_rectPreviewFrame = m_rectPreviewImage;
    m_rectPreviewFrame.InflateRect(4, 4);
    m_wndLargeDrawArea.m_rectParentPreviewArea = m_rectPreviewImage;
    return TRUE;
}

void CQXVPImageEditDlg::CreatePaletteBar() {
    CRect rectPalette;
    m_wndPaletteBarLocation.GetWindowRect(rectPalette);
    ScreenToClient(rectPalette);
    m_wndPaletteBar.EnableLargeIcons(FALSE);
    m_wndPaletteBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                           kIdPaletteBar);
    const UINT uiHotResID = GlobalDataInstance().bitsPerPixel >= 16 ? kIdbPaletteBarHot : 0;
    m_wndPaletteBar.LoadToolBar(kIdrPaletteBar, 0, 0, TRUE, 0, 0, uiHotResID);
    m_wndPaletteBar.SetBarStyle(m_wndPaletteBar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    // These borders return below as 20 across (10 + 10) and 10 down (5 + 5), so the numbers must
    // change together.
    m_wndPaletteBar.SetBorders(10, 5, 10, 5);
    // The tools lie in a block of whole columns that fits the placeholder inside the palette's own
    // borders.
    const CSize sizeButton = m_wndPaletteBar.GetButtonSize();
    // A placeholder 100 wide with buttons 23 wide gives 80 / 23 = 3 columns and a bar 3 * 23 + 20
    // = 89 wide. There is at least one column, however narrow the placeholder.
    const int nColumns = std::max<int>(1, (rectPalette.Width() - 20) / std::max<int>(1, sizeButton.cx));
    const int nRows = m_wndPaletteBar.WrapToolBar(nColumns * sizeButton.cx);
    m_wndPaletteBar.SetWindowPos(nullptr, rectPalette.left, rectPalette.top, nColumns * sizeButton.cx + 20,
                                 nRows * sizeButton.cy + 10, SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar sends its commands to its owner, which brings them to this dialog's message map.
    m_wndPaletteBar.SetOwner(this);
}

void CQXVPImageEditDlg::CreateColorBar() {
    CRect rectColorBar;
    m_wndColorPickerLocation.GetWindowRect(rectColorBar);
    ScreenToClient(rectColorBar);
    // Up to 8 bits per pixel the picker offers a fixed palette of 16 colours; deeper images get
    // the fuller picker with a button for other colours.
    if (m_nBitsPerPixel < 9) {
        PALETTEENTRY entries[kImageEditSysColors + kImageEditVariableCount] = {};
        CPalette::FromHandle(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)))
            ->GetPaletteEntries(0, std::size(entries), entries);
        // LOGPALETTE already contains one entry, so the buffer has room for 17, one more than is
        // filled.
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * kImageEditSysColors);
        auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
        pLogPalette->palVersion = 0x300;
        pLogPalette->palNumEntries = kImageEditSysColors;
        PALETTEENTRY* pOut = pLogPalette->palPalEntry;
        for (UINT i = 0; i < std::size(entries); ++i) {
            // Entries 0 to 7 and 12 to 19 are kept, 16 in all, which must match palNumEntries. The
            // output pointer moves only for a kept entry, so entry 12 lands at 8.
            if (i < kImageEditFirstVariable || i >= kImageEditFirstVariable + kImageEditVariableCount)
                *pOut++ = entries[i];
        }
        m_palSys.CreatePalette(pLogPalette);
        m_wndColorBar.CreateControl(this, rectColorBar, kIdcColorPicker, 4, &m_palSys);
    } else {
        m_wndColorBar.CreateControl(this, rectColorBar, kIdcColorPicker, 5);
        m_wndColorBar.EnableOtherButton(L"Other");
        m_wndColorBar.SetVertMargin(1);
        m_wndColorBar.SetHorzMargin(1);
    }
    m_wndColorBar.SetColor(RGB(0, 0, 0));
}

void CQXVPImageEditDlg::OnColor() {
    COLORREF color = m_wndColorBar.GetColor();
    // Light grey is what the images leave transparent: painted, it is the face the button shows.
    if (color == kPasteTransparent)
        color = GlobalDataInstance().colorBtnFace;
    m_wndLargeDrawArea.SetPaintColor(color);
}

void CQXVPImageEditDlg::OnPaint() {
    CPaintDC dc(this);
    const QXVGlobalData& data = GlobalDataInstance();
    dc.FillSolidRect(m_rectPreviewImage, data.colorBtnFace);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
    dc.BitBlt(m_rectPreviewImage.left, m_rectPreviewImage.top, m_sizeImage.cx, m_sizeImage.cy, &dcMem, 0, 0,
              SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so it is released here; OnToolClear
    // selects the same one.
    dcMem.SelectObject(pOld);
    dc.Draw3dRect(m_rectPreviewFrame, data.colorBtnHighlight, data.colorBtnShadow);
}

// A modal dialog gets this message when idle, and the palette's buttons then take their state from
// the update handlers.
LRESULT CQXVPImageEditDlg::OnKickIdle(WPARAM, LPARAM) {
    m_wndPaletteBar.UpdateButtonsCmdUI(this, TRUE);
    return 0;
}

void CQXVPImageEditDlg::OnToolCommand(UINT nID) {
    // The message map lets through only the ids from fill to ellipse, so the index stays between 0
    // and 5. A wider range needs a longer table.
    m_wndLargeDrawArea.SetMode(kImageToolOfCommand[nID - kIdToolFill]);
}

void CQXVPImageEditDlg::OnUpdateToolCommand(CCmdUI* pCmdUI) {
    // The check mark is read from the draw area's mode, so a change made elsewhere, as in
    // ColourPicked, shows at the next idle update.
    pCmdUI->SetCheck(kImageToolOfCommand[pCmdUI->m_nID - kIdToolFill] == m_wndLargeDrawArea.GetMode());
}

// The colour bar and the draw area are set together so that they agree; the pen then becomes the
// tool, ready to draw with the colour.
void CQXVPImageEditDlg::ColourPicked(COLORREF color) {
    m_wndColorBar.SetColor(color);
    m_wndLargeDrawArea.SetPaintColor(color);
    m_wndLargeDrawArea.SetMode(CImagePaintArea::IMAGE_EDIT_MODE_PEN);
}

// Fills the bitmap with the button face colour, the one OnColor also puts in place of the
// transparent grey. The fill goes straight into the caller's bitmap.
void CQXVPImageEditDlg::OnToolClear() {
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
    dcMem.FillSolidRect(CRect(CPoint(0, 0), CSize(m_sizeImage.cx, m_sizeImage.cy)),
                        GlobalDataInstance().colorBtnFace);
    dcMem.SelectObject(pOld);
    RedrawImage();
}

// The preview and the large draw area show the same bitmap, so both are repainted after it
// changes. The preview needs no erasing, as OnPaint covers its whole rectangle.
void CQXVPImageEditDlg::RedrawImage() {
    ::InvalidateRect(GetSafeHwnd(), m_rectPreviewImage, FALSE);
    ::InvalidateRect(m_wndLargeDrawArea.GetSafeHwnd(), nullptr, TRUE);
}
