/*
 * Sets the edit's browse mode and carries out its action. The Enable methods store the mode and
 * its data, settle the images and call OnChangeLayout last, because the button's width comes from
 * m_sizeImage and its place from m_Mode. OnBrowse reads those fields back: the file and folder
 * actions finish within the call and notify the owner only when the user accepts, while the
 * calculator popup outlives the call and stays recorded in m_pCalcPopup until OnCalculatorClosed
 * clears it.
 */
#include "ui/controls/Edit.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FileDialog.h"
#include "ui/controls/CalculatorPopup.h"
#include "ui/controls/FolderBrowser.h"
#include "ui/foundation/GlobalData.h"

#include <cwchar>
#include <cwctype>

IMPLEMENT_DYNAMIC(CQXVPEdit, CEdit)

CQXVPEdit::CQXVPEdit() = default;

// The popup was built with a pointer to this edit, so it is closed by a sent message, handled
// before the edit's members go.
CQXVPEdit::~CQXVPEdit() {
    if (m_pCalcPopup != nullptr && m_pCalcPopup->GetSafeHwnd() != nullptr)
        m_pCalcPopup->SendMessage(WM_CLOSE);
}

namespace {
constexpr UINT kBrowseImages = 17049;
constexpr UINT kBrowseImages16 = 17032;
constexpr int kBrowseImageSize = 16;
} // namespace

// The size stays (0, 0) unless the bitmap loads; OnChangeLayout then uses the minimum width and
// the button shows its label. Magenta is the transparent colour.
void CQXVPEdit::LoadDefaultBrowseImages() {
    m_ImageBrowse.DeleteImageList();
    m_sizeImage = CSize(0, 0);
    const QXVGlobalData& data = GlobalDataInstance();
    const UINT uiBitmap = data.bitsPerPixel >= 16 && data.useHiColorImages ? kBrowseImages : kBrowseImages16;
    if (!m_ImageBrowse.Create(uiBitmap, kBrowseImageSize, 0, RGB(255, 0, 255)))
        return;
    m_sizeImage = CSize(kBrowseImageSize, kBrowseImageSize);
}

void CQXVPEdit::EnableBrowseButton(BOOL bEnable, LPCTSTR szLabel) {
    m_Mode = bEnable ? BrowseMode_Default : BrowseMode_None;
    m_strLabel = szLabel != nullptr ? szLabel : L"";
    m_ImageBrowse.DeleteImageList();
    m_sizeImage = CSize(0, 0);
    OnChangeLayout();
}

void CQXVPEdit::EnableCalculatorButton(const CStringList* plstAdditionalCommands) {
    m_Mode = BrowseMode_Calculator;
    // Emptied first, so a second call replaces the commands and a null list leaves none.
    m_lstCalcAdditionalCommands.RemoveAll();
    if (plstAdditionalCommands != nullptr) {
        for (POSITION pos = plstAdditionalCommands->GetHeadPosition(); pos != nullptr;)
            m_lstCalcAdditionalCommands.AddTail(plstAdditionalCommands->GetNext(pos));
    }
    m_strLabel = L"...";
    LoadDefaultBrowseImages();
    OnChangeLayout();
}

void CQXVPEdit::EnableFileBrowseButton(LPCTSTR lpszDefExt, LPCTSTR lpszFilter) {
    m_Mode = BrowseMode_File;
    m_strDefFileExt = lpszDefExt != nullptr ? lpszDefExt : L"";
    m_strFileFilter = lpszFilter != nullptr ? lpszFilter : L"";
    m_strLabel = L"...";
    LoadDefaultBrowseImages();
    OnChangeLayout();
}

void CQXVPEdit::EnableFolderBrowseButton() {
    m_Mode = BrowseMode_Folder;
    m_strLabel = L"...";
    LoadDefaultBrowseImages();
    OnChangeLayout();
}

void CQXVPEdit::OnAfterUpdate() {
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner == nullptr)
        return;
    const WORD wId = static_cast<WORD>(GetDlgCtrlID());
    // Posted, so the owner handles them from its message loop and not inside this call.
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(wId, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(wId, EN_UPDATE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CQXVPEdit::OnCalculatorUserCommand(CQXVPCalculator*, UINT) {}

// Lets through digits, non-printing characters such as Backspace, one decimal separator and one
// leading minus. With "1.5" in the edit both the dot and the comma are refused; with "12" a minus
// is taken at caret position 0 and refused at 2.
BOOL CQXVPEdit::IsCalcCharValid(wchar_t chChar) {
    if (std::iswdigit(chChar))
        return TRUE;
    if (!std::iswprint(chChar))
        return TRUE;
    CString strText;
    GetWindowText(strText);
    if (chChar == L'.' || chChar == L',')
        return strText.Find(L'.') < 0 && strText.Find(L',') < 0;
    if (chChar == L'-') {
        int nStart = 0;
        int nEnd = 0;
        GetSel(nStart, nEnd);
        return strText.Find(L'-') < 0 && nStart == 0;
    }
    return FALSE;
}

void CQXVPEdit::OnBrowse() {
    switch (m_Mode) {
    case BrowseMode_Calculator: {
        // A second press while the popup is open closes it instead of opening another.
        if (m_pCalcPopup != nullptr) {
            m_pCalcPopup->SendMessage(WM_CLOSE);
            return;
        }
        CString strText;
        GetWindowText(strText);
        // "3,5" becomes "3.5", which the C locale reads as 3.5. Text that does not start with a
        // number, or is empty, starts the calculator at 0.
        strText.Replace(L',', L'.');
        double dblValue = 0;
        if (std::swscanf(strText.GetString(), L"%lf", &dblValue) != 1)
            dblValue = 0;
        auto* pPopup = new CQXVPCalculatorPopup(dblValue, 0, this);
        if (!m_lstCalcAdditionalCommands.IsEmpty())
            pPopup->GetCalculator().SetAdditionalCommands(m_lstCalcAdditionalCommands);
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // A popup that fails to come up has gone with its window.
        if (!pPopup->Create(this, rectWindow.left, rectWindow.bottom, nullptr, TRUE))
            return;
        // Recorded only after Create succeeded, so a failure leaves null here and the next press
        // tries again.
        m_pCalcPopup = pPopup;
        ::SetFocus(pPopup->GetCalculator().GetSafeHwnd());
        return;
    }
    case BrowseMode_File: {
        CString strFile;
        GetWindowText(strFile);
        CFileDialog dlg(TRUE, m_strDefFileExt.IsEmpty() ? nullptr : m_strDefFileExt.GetString(),
                        strFile.GetString(), OFN_HIDEREADONLY, m_strFileFilter.GetString(), GetParent());
        if (dlg.DoModal() == IDOK) {
            SetWindowText(dlg.GetPathName());
            OnAfterUpdate();
        }
        if (CWnd* pParent = GetParent())
            ::RedrawWindow(pParent->GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::SetFocus(m_hWnd);
        return;
    }
    case BrowseMode_Folder: {
        CString strFolder;
        GetWindowText(strFolder);
        CString strResult;
        CQXVPFolderBrowser browser;
        if (browser.BrowseForFolder(strResult, this, strFolder.GetString())) {
            SetWindowText(strResult);
            OnAfterUpdate();
        }
        ::SetFocus(m_hWnd);
        return;
    }
    default:
        return;
    }
}
