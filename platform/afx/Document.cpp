/*
 * Keeps the links between a document and its views matched at both ends, and runs the open, save
 * and close sequences. Loading and saving pass through Serialize, and the modified flag is cleared
 * only once the archive has closed without an exception. Changes to the view list end in
 * OnChangedViewList, which may delete the document, so callers must not touch its members
 * afterwards. Closing goes through the frames first, then the contents, then the object.
 */
#include "platform/afx/Document.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/IndexPosition.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/View.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument() {
    // The pointers are cleared directly, not through RemoveView, whose OnChangedViewList could
    // start a second close and delete during destruction.
    for (CView* pView : m_viewList) {
        pView->m_pDocument = nullptr;
    }
    if (m_pDocTemplate != nullptr) {
        m_pDocTemplate->RemoveDocument(this);
    }
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    for (CView* pView : m_viewList) {
        if (CFrameWnd* pFrame = pView->GetParentFrame()) {
            pFrame->OnUpdateFrameTitle(TRUE);
        }
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = lpszPathName;
    // Without a slash ReverseFind gives -1, so Mid(0) keeps the whole text. For "/home/a.txt" the
    // slash is at 5 and Mid(6) makes the title "a.txt".
    const int slash = m_strPathName.ReverseFind(L'/');
    SetTitle(m_strPathName.Mid(slash + 1));
    if (CWinApp* pApp = AfxGetApp(); bAddToMRU && pApp != nullptr) {
        pApp->AddToRecentFileList(m_strPathName);
    }
}

// Add a view once only: duplicates are not looked for, and RemoveView erases just the first entry.
void CDocument::AddView(CView* pView) {
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    // An unlisted pointer is only compared, never dereferenced, so OnCloseDocument may pass a view
    // that its frame's destruction has already removed.
    const auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) {
        return;
    }
    m_viewList.erase(it);
    // The view is unlinked before the notification, because OnChangedViewList may delete this
    // document when the list has become empty.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : platform::afx::PositionOfIndex(0);
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    return platform::afx::StepPosition(m_viewList, rPosition);
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // The loop walks a copy, so an OnUpdate that adds or removes views does not invalidate the
    // iteration.
    for (CView* pView : std::vector<CView*>(m_viewList)) {
        if (pView != pSender) {
            pView->OnUpdate(pSender, lHint, pHint);
        }
    }
}

void CDocument::OnChangedViewList() {
    // The last view going takes a self-deleting document with it.
    if (m_bAutoDelete && m_viewList.empty()) {
        // With the list empty, this goes straight to DeleteContents and `delete this`; the return
        // below keeps the freed object from being used.
        OnCloseDocument();
        return;
    }
    for (CView* pView : m_viewList) {
        if (CFrameWnd* pFrame = pView->GetParentFrame()) {
            pFrame->OnUpdateFrameTitle(TRUE);
        }
    }
}

// An override may be called on an already empty document: it runs before a new or loaded document,
// after a failed load and on closing.
void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    // An empty path makes a later DoFileSave pass null to DoSave, so the new document cannot
    // overwrite the previous file.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    CFile file;
    CFileException fileError;
    // The file is opened before anything is deleted, so a failure here leaves the present contents
    // as they were.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fileError)) {
        ReportSaveLoadException(lpszPathName, &fileError, FALSE);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // a half-read document is not the file
    try {
        // With bNoFlushOnDelete the archive's destructor does no file work while an exception
        // unwinds; that is why Close is called explicitly.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    CFile file;
    CFileException fileError;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive,
                   &fileError)) {
        ReportSaveLoadException(lpszPathName, &fileError, TRUE);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
        // Closing inside the try means that an error raised only on close still counts as a failed
        // save and leaves the modified flag alone.
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        ReportSaveLoadException(lpszPathName, &e, TRUE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CException* e, BOOL bSaving) {
    CString text;
    // The raw buffer must be released on both paths: to length 0 when there is no message, or up
    // to the terminator when there is one.
    if (e == nullptr || !e->GetErrorMessage(text.GetBuffer(1024), 1024)) {
        text.ReleaseBuffer(0);
        text.Format(bSaving ? L"Failed to save document %s." : L"Failed to open document %s.", lpszPathName);
    } else {
        text.ReleaseBuffer();
    }
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
    // Destroying the frames removes the views; the document must outlive that.
    const BOOL bAutoDelete = m_bAutoDelete;
    // Left on, the flag would make the last RemoveView re-enter this method and delete the
    // document inside the loop.
    m_bAutoDelete = FALSE;
    // The front is read afresh on each pass, since destroying one frame can remove several views.
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame == nullptr) {
            RemoveView(pView);
            continue;
        }
        PreCloseFrame(pFrame);
        pFrame->DestroyWindow();
        // A view whose frame did not take it along leaves the list here.
        RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete) {
        delete this;
    }
}

// TRUE means that closing may go on: nothing was modified, the user declined, or the save
// succeeded. A failed save answers FALSE, as a cancel does.
BOOL CDocument::SaveModified() {
    if (!IsModified()) {
        return TRUE;
    }
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString prompt;
    prompt.Format(L"Save changes to %s?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

// With frames A and B on one document, closing A answers TRUE because of B; closing B afterwards
// finds no other frame and reaches SaveModified.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // Another frame still showing the document keeps it open without asking.
    for (CView* pView : m_viewList) {
        CFrameWnd* pOther = pView->GetParentFrame();
        if (pOther != nullptr && pOther != pFrame) {
            return TRUE;
        }
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoFileSave() {
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    if (lpszPathName == nullptr || *lpszPathName == L'\0') {
        return FALSE;
    }
    // The copy is needed because DoFileSave passes the buffer of m_strPathName, which SetPathName
    // then assigns to.
    const CString path(lpszPathName);
    if (!OnSaveDocument(path)) {
        return FALSE;
    }
    // With bReplace FALSE the document keeps its old path and title although the data went to
    // another file.
    if (bReplace) {
        SetPathName(path);
    }
    return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
