/*
 * Lets the user choose whether a toolbar button or menu item shows an image, a text or both, and
 * whether the image is the default or one from a list. The constructor and OnInitDialog copy the
 * button's state into members, the handlers of the choices change only these members and the
 * controls, and OnOK checks the result and writes it back. Adding or editing an image is
 * different: it changes the image list at once, so cancelling the dialog doesn't undo it. The
 * default image is painted by the dialog itself into m_rectDefaultImage.
 */
#include "ui/customize/ButtonAppearanceDlg.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/PaintDC.h"
#include "platform/gdi/DC.h"
#include "ui/customize/ImageEditDlg.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/foundation/DrawState.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/UserImages.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CButtonAppearanceDlg, CDialog)

namespace {

constexpr COLORREF kAppearanceLightGrey = RGB(192, 192, 192);

} // namespace

BEGIN_MESSAGE_MAP(CButtonAppearanceDlg, CDialog)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcImageOnly, &CButtonAppearanceDlg::OnImageOnly)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcTextOnly, &CButtonAppearanceDlg::OnTextOnly)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcImageAndText, &CButtonAppearanceDlg::OnImageAndText)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcUserImage, &CButtonAppearanceDlg::OnUserImage)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcDefaultImage, &CButtonAppearanceDlg::OnDefaultImage)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcImageList, &CButtonAppearanceDlg::OnImageList)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcAddImage, &CButtonAppearanceDlg::OnAddImage)
ON_BN_CLICKED(CButtonAppearanceDlg::kIdcEditImage, &CButtonAppearanceDlg::OnEditImage)
ON_WM_PAINT()
END_MESSAGE_MAP()

CButtonAppearanceDlg::CButtonAppearanceDlg(CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages,
                                           CWnd* pParent, int iStartImage, BOOL bMenuMode)
    : CDialog(IDD, pParent), m_pButton(pButton), m_pImages(pImages), m_iStartImage(iStartImage),
      m_bMenuMode(bMenuMode) {
    if (g_pUserToolsManager != nullptr)
        m_pUserTool = g_pUserToolsManager->FindTool(m_pButton->m_nID);
    // The button's own flag comes first. A user tool's button otherwise counts as having the
    // default image, and the rest count as having a user image when the command manager knows none
    // for the command, which it shows by an index below 0.
    if (m_pButton->m_bUserButton)
        m_bUserButton = TRUE;
    else if (m_pUserTool != nullptr)
        m_bUserButton = FALSE;
    else
        m_bUserButton = GetCommandManager()->GetCmdImage(m_pButton->m_nID, FALSE) < 0;
    m_iSelImage = m_pButton->GetImage();
    m_bImage = m_pButton->m_bImage;
    // For a menu item the command manager can switch the image off per command; OnOK writes the
    // choice back to the same place.
    if (m_bMenuMode && GetCommandManager()->IsMenuItemWithoutImage(m_pButton->m_nID))
        m_bImage = FALSE;
    // A menu item or a button with its text below counts as having text, whatever m_bText says.
    m_bText = m_bMenuMode || m_pButton->m_bTextBelow || m_pButton->m_bText;
}

CButtonAppearanceDlg::~CButtonAppearanceDlg() = default;

BOOL CButtonAppearanceDlg::Run(CQXVPToolbarButton* pButton, CQXVPToolBar* pToolBar, BOOL bMenuMode) {
    // The toolbar becomes the dialog's parent, and DrawLockedButton relies on that to find the
    // images of a locked button. Start image 0 puts the whole list into the grid.
    CButtonAppearanceDlg dlg(pButton, CQXVPToolBar::GetUserImages(), pToolBar, 0, bMenuMode);
    return dlg.DoModal() == IDOK;
}

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcImageList, m_wndButtonList);
    DDX_Text(pDX, kIdcButtonText, m_strButtonText);
    DDX_Text(pDX, kIdcDescription, m_strButtonDescr);
}

BOOL CButtonAppearanceDlg::OnInitDialog() {
    // The base call runs the first data exchange, which attaches m_wndButtonList; the grid can't
    // be filled before it.
    CDialog::OnInitDialog();
    if (GlobalDataInstance().IsMainWindowRTL())
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (m_pImages != nullptr) {
        m_wndButtonList.SetImages(m_pImages);
        FillImageGrid();
        m_wndButtonList.SelectImage(m_iSelImage);
    } else {
        EnableControl(kIdcImageList, FALSE);
        EnableControl(kIdcUserImage, FALSE);
        // With no list to pick from, a button that has no image yet can't be given one, so just
        // the text remains.
        if (m_iSelImage < 0) {
            EnableControl(kIdcImageOnly, FALSE);
            EnableControl(kIdcImageAndText, FALSE);
        }
    }
    // A locked button is shown as having the default image even if it has the user flag, in
    // keeping with UpdateControls, which disables the user image for it.
    CheckDlgButton(m_bUserButton && !m_pButton->IsLocked() ? kIdcUserImage : kIdcDefaultImage, BST_CHECKED);

    if (!m_bImage) {
        // A button without an image has to show its text, so that one of the two is on at any
        // time.
        m_bText = TRUE;
        CheckDlgButton(kIdcTextOnly, BST_CHECKED);
        EnableControl(kIdcImageList, FALSE);
    } else {
        CheckDlgButton(m_bText ? kIdcImageAndText : kIdcImageOnly, BST_CHECKED);
    }

    m_strButtonText = m_pButton->m_strText;
    // A text made of Open, a tab and Ctrl+O is split here: the user edits Open, and Ctrl+O waits
    // in m_strAccel until OnOK joins the two again.
    if (const int iTab = m_strButtonText.Find(L'\t'); iTab >= 0) {
        m_strAccel = m_strButtonText.Mid(iTab + 1);
        m_strButtonText = m_strButtonText.Left(iTab);
    }
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd()); pFrame != nullptr)
        pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);

    if (m_bMenuMode) {
        EnableControl(kIdcImageOnly, FALSE);
        // Together with the line above this disables all three display choices, so a menu item
        // without an image keeps what it has.
        if (m_iSelImage < 0) {
            EnableControl(kIdcImageAndText, FALSE);
            EnableControl(kIdcTextOnly, FALSE);
        }
    }
    if (m_pButton->m_bTextBelow)
        EnableControl(kIdcImageOnly, FALSE);

    CRect rectImage;
    GetDlgItem(kIdcDefaultImageArea)->GetWindowRect(rectImage);
    ScreenToClient(rectImage);
    const CSize sizeImage = CQXVPToolBar::GetMenuImageSize();
    // The image starts at the top left of its placeholder and is at most 16 pixels each way: a
    // menu image size of 24 by 12 gives 16 by 12.
    m_rectDefaultImage =
        CRect(rectImage.TopLeft(), CSize(std::min<LONG>(16, sizeImage.cx), std::min<LONG>(16, sizeImage.cy)));

    // This comes after the rectangle is set, because UpdateControls invalidates it. It also
    // overrides the states given above to the grid and to the user image choice.
    UpdateControls();
    UpdateData(FALSE);
    return TRUE;
}

void CButtonAppearanceDlg::FillImageGrid() {
    // The grid is handed bare pointers to buttons that m_Buttons owns, so it is emptied before the
    // buttons are destroyed.
    m_wndButtonList.RemoveButtons();
    m_Buttons.clear();
    for (int iImage = m_iStartImage; iImage < m_pImages->GetCount(); ++iImage) {
        auto pButton = std::make_unique<CQXVPToolbarButton>();
        pButton->SetImage(iImage);
        m_wndButtonList.AddButton(pButton.get());
        m_Buttons.push_back(std::move(pButton));
    }
}

BOOL CButtonAppearanceDlg::HasDefaultImage() const {
    return CQXVPToolBar::GetDefaultImage(m_pButton->m_nID) >= 0;
}

void CButtonAppearanceDlg::EnableControl(UINT nID, BOOL bEnable) {
    if (CWnd* pWnd = GetDlgItem(nID); pWnd != nullptr)
        pWnd->EnableWindow(bEnable);
}

BOOL CButtonAppearanceDlg::IsChecked(UINT nID) const {
    return IsDlgButtonChecked(nID) == BST_CHECKED;
}

void CButtonAppearanceDlg::UpdateControls() {
    const BOOL bLocked = m_pButton->IsLocked();
    // A tool's menu item is named on the Tools page, where its text is kept.
    EnableControl(kIdcButtonText, m_bText && !(m_bMenuMode && m_pUserTool != nullptr));
    // The conditions build on each other: bGrid allows picking, bNew also needs a list that can be
    // written, and editing needs a selected image on top. They are worked out afresh from the
    // members, so a handler sets its members first and calls this last.
    const BOOL bGrid = m_bImage && m_pImages != nullptr && m_bUserButton && !m_bMenuMode && !bLocked;
    EnableControl(kIdcImageList, bGrid);
    const BOOL bNew = bGrid && !m_pImages->IsReadOnly();
    EnableControl(kIdcAddImage, bNew);
    EnableControl(kIdcEditImage, bNew && m_iSelImage >= 0);
    EnableControl(kIdcUserImage, m_bImage && m_pImages != nullptr && !m_bMenuMode && !bLocked);
    // A user tool can go back to its own icon even in menu mode; another button needs a default
    // image for its command.
    EnableControl(kIdcDefaultImage,
                  m_pUserTool != nullptr || (m_bImage && HasDefaultImage() && !m_bMenuMode && !bLocked));
    ::InvalidateRect(GetSafeHwnd(), m_rectDefaultImage, TRUE);
}

void CButtonAppearanceDlg::OnImageOnly() {
    m_bImage = TRUE;
    m_bText = FALSE;
    UpdateControls();
}

void CButtonAppearanceDlg::OnTextOnly() {
    m_bImage = FALSE;
    m_bText = TRUE;
    UpdateControls();
}

void CButtonAppearanceDlg::OnImageAndText() {
    m_bImage = TRUE;
    m_bText = TRUE;
    UpdateControls();
}

void CButtonAppearanceDlg::OnUserImage() {
    // No image is chosen yet: as long as an image is to be shown, OnOK refuses to close until one
    // is picked in the grid.
    m_iSelImage = -1;
    m_bUserButton = TRUE;
    CheckDlgButton(kIdcDefaultImage, BST_UNCHECKED);
    m_wndButtonList.SelectButton(nullptr);
    UpdateControls();
}

void CButtonAppearanceDlg::OnDefaultImage() {
    // OnOK doesn't store this index; while m_bUserButton is FALSE it looks up the default image
    // itself.
    m_iSelImage = m_pButton->GetImage();
    m_bUserButton = FALSE;
    CheckDlgButton(kIdcUserImage, BST_UNCHECKED);
    UpdateControls();
}

void CButtonAppearanceDlg::OnImageList() {
    CQXVPToolbarButton* pSelButton = m_wndButtonList.GetSelectedButton();
    m_iSelImage = pSelButton != nullptr ? pSelButton->GetImage() : -1;
    // Of the controls only the edit button depends on which image is selected, so a full
    // UpdateControls isn't needed.
    EnableControl(kIdcEditImage, m_iSelImage >= 0 && m_pImages != nullptr && !m_pImages->IsReadOnly());
}

BOOL CButtonAppearanceDlg::EditBitmap(CBitmap& bitmap) {
    // An open sheet decides how images are edited: a program's own sheet may bring its own editor.
    if (CQXVPToolbarCustomize* pSheet = CQXVPToolbarCustomize::GetOpen())
        return pSheet->OnEditButtonImage(&bitmap, m_pImages->GetImageSize(), this,
                                         m_pImages->GetBitsPerPixel());
    CQXVPImageEditDlg dlg(&bitmap, this, m_pImages->GetBitsPerPixel());
    return dlg.DoModal() == IDOK;
}

void CButtonAppearanceDlg::ShowError(UINT uiStringID) {
    AfxMessageBox(uiStringID);
}

// Makes a 32-bit bitmap of the list's image size, filled with the background, and draws image
// iImage on it; -1 leaves it blank for a new image. The bitmap passed in must not hold a handle
// yet, and the result belongs to the caller.
BOOL CButtonAppearanceDlg::MakeImageBitmap(CBitmap& bitmap, COLORREF clrBackground, int iImage) {
    const CSize sizeImage = m_pImages->GetImageSize();
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(nullptr) ||
        !bitmap.CreateBitmap(sizeImage.cx, sizeImage.cy, 1, 32, nullptr))
        return FALSE;
    CBitmap* pOld = dcMem.SelectObject(&bitmap);
    dcMem.FillSolidRect(CRect(CPoint(0, 0), sizeImage), clrBackground);
    if (iImage >= 0) {
        // The image's transparent parts show the background the editor knows as transparent.
        const COLORREF clrOldTransparent = m_pImages->SetTransparentColor(clrBackground);
        CQXVPDrawState ds;
        if (m_pImages->PrepareDrawImage(ds)) {
            m_pImages->DrawImage(&dcMem, 0, 0, iImage);
            m_pImages->EndDrawImage(ds);
        }
        // The transparent colour belongs to the list, not to this drawing, so it is put back even
        // when the drawing couldn't be prepared.
        m_pImages->SetTransparentColor(clrOldTransparent);
    }
    // GDI lets a bitmap be selected into one device context at a time, so it has to be released
    // here before an editor can select it.
    dcMem.SelectObject(pOld);
    return TRUE;
}

void CButtonAppearanceDlg::OnAddImage() {
    // The expected outcomes, a cancelled editor among them, return inside the try block. A
    // framework exception or a lack of memory falls through to the internal error message at the
    // end.
    try {
        CBitmap bitmap;
        if (!MakeImageBitmap(bitmap, GlobalDataInstance().colorBtnFace, -1)) {
            ShowError(kIdsCantCreateImage);
            return;
        }
        if (!EditBitmap(bitmap))
            return;
        const int iImage = m_pImages->AddImage(bitmap);
        if (iImage < 0) {
            ShowError(kIdsCantCreateImage);
            return;
        }
        // The notice concerns the shared user images, so a dialog working on another list skips
        // it.
        if (m_pImages == CQXVPUserImages::Get())
            CQXVPUserImages::OnImageAdded();
        // The grid has one button per image, so it must be rebuilt before the new image can be
        // selected in it.
        FillImageGrid();
        m_wndButtonList.SelectImage(iImage);
        return;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    ShowError(kIdsInternalError);
}

void CButtonAppearanceDlg::OnEditImage() {
    if (m_iSelImage < 0)
        return;
    try {
        CBitmap bitmap;
        if (!MakeImageBitmap(bitmap, kAppearanceLightGrey, m_iSelImage)) {
            ShowError(kIdsCantCreateImage);
            return;
        }
        if (!EditBitmap(bitmap))
            return;
        // The image keeps its index, so the grid needs a repaint but no refill.
        m_pImages->UpdateImage(m_iSelImage, bitmap);
        ::InvalidateRect(m_wndButtonList.GetSafeHwnd(), nullptr, TRUE);
        return;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    ShowError(kIdsInternalError);
}

void CButtonAppearanceDlg::OnPaint() {
    // The paint context is made before any return, since it validates the window; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    // A user tool's icon comes first, then a locked button's image, then the command's default.
    // The first two are drawn even when the user has chosen text only; the last is not.
    if (m_pUserTool != nullptr) {
        m_pUserTool->DrawToolIcon(&dc, m_rectDefaultImage);
        return;
    }
    if (m_pButton->IsLocked()) {
        DrawLockedButton(dc);
        return;
    }
    const int iImage = CQXVPToolBar::GetDefaultImage(m_pButton->m_nID);
    if (!m_bImage || iImage < 0)
        return;
    CQXVPToolBarImages* pImages = CQXVPToolBar::GetImages();
    CQXVPDrawState ds;
    if (pImages->PrepareDrawImage(ds, m_rectDefaultImage.Size())) {
        pImages->DrawImage(&dc, m_rectDefaultImage.left, m_rectDefaultImage.top, iImage);
        pImages->EndDrawImage(ds);
    }
}

void CButtonAppearanceDlg::DrawLockedButton(CDC& dc) {
    // A locked button's image is its bar's own, which the command has no record of: the button
    // draws itself, as its image alone, from the images of the bar that opened the dialog.
    auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, m_pParentWnd);
    CQXVPToolBarImages* pImages = pToolBar != nullptr ? pToolBar->GetLockedImages() : nullptr;
    CQXVPDrawState ds;
    // A list that can't be prepared is dropped, so below a pointer that isn't null means
    // EndDrawImage is due.
    if (pImages != nullptr && !pImages->PrepareDrawImage(ds, m_rectDefaultImage.Size()))
        pImages = nullptr;
    // The flags belong to the live button on the bar, so they are saved, forced to image alone for
    // one draw, and put back.
    const BOOL bText = m_pButton->m_bText;
    const BOOL bImage = m_pButton->m_bImage;
    m_pButton->m_bText = FALSE;
    m_pButton->m_bImage = TRUE;
    m_pButton->OnDraw(&dc, {.rect = m_rectDefaultImage,
                            .pImages = pImages,
                            .bDrawBorder = FALSE,
                            .bGrayDisabledButtons = FALSE});
    m_pButton->m_bText = bText;
    m_pButton->m_bImage = bImage;
    if (pImages != nullptr)
        pImages->EndDrawImage(ds);
}

void CButtonAppearanceDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    int iImage = m_iSelImage;
    // The default image is looked up now. A user tool gets 0, which passes the check below without
    // asking for the command's image.
    if (!m_bUserButton)
        iImage = m_pUserTool != nullptr ? 0 : CQXVPToolBar::GetDefaultImage(m_pButton->m_nID);
    // Both checks come before the first write, so a refusal leaves the button as it was and the
    // dialog open.
    if (m_bImage && iImage < 0) {
        ShowError(kIdsSelectImage);
        return;
    }
    if (m_bText && m_strButtonText.IsEmpty()) {
        ShowError(kIdsEnterText);
        ::SetFocus(GetDlgItem(kIdcButtonText)->GetSafeHwnd());
        return;
    }
    // For a button with its text below, m_bText was forced on when the dialog opened, so writing
    // it back would change a flag the user never chose.
    if (!m_pButton->m_bTextBelow)
        m_pButton->m_bText = m_bText;
    // A menu item's image is switched per command in the command manager, and the button's own
    // m_bImage is left alone.
    if (m_bMenuMode)
        GetCommandManager()->EnableMenuItemImage(m_pButton->m_nID, m_bImage);
    else
        m_pButton->m_bImage = m_bImage;
    m_pButton->m_bUserButton = m_bUserButton;
    m_pButton->SetImage(iImage);
    m_pButton->m_strText = m_strButtonText;
    // The shortcut cut off in OnInitDialog is put back after a tab, so Open becomes Open, tab,
    // Ctrl+O again.
    if (!m_strAccel.IsEmpty())
        m_pButton->m_strText += L"\t" + m_strAccel;
    CDialog::OnOK();
}
