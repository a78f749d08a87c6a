/*
 * Keeps the list of open documents for one document type, together with the menu and accelerator
 * table loaded under its resource id. OpenDocumentFile builds a document and frame, fills the
 * document from a path or as a new one, and only then runs the frame's initial update. AddDocument
 * and RemoveDocument keep the list in step with the base class, and the destructor relies on that
 * list to close what is still open.
 */
#include "platform/afx/MultiDocTemplate.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/IndexPosition.h"
#include "platform/afx/WinApp.h"
#include "platform/user/AcceleratorApi.h"
#include "platform/user/MenuApi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
    // Integer resource names are 16 bits wide, hence the cast. A menu or table that fails to load
    // leaves its handle null, which the destructor checks for.
    const LPCWSTR lpszResource = MAKEINTRESOURCEW(static_cast<WORD>(nIDResource));
    m_hMenuShared = ::LoadMenuW(AfxGetResourceHandle(), lpszResource);
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), lpszResource);
}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Closing a document takes it off the list; a document that does not delete itself is left
    // to whoever made it, without its template.
    for (const std::vector<CDocument*> open = m_docList; CDocument * pDoc : open) {
        // The loop walks a copy because closing a document changes m_docList, which would
        // invalidate iterators into it.
        pDoc->OnCloseDocument();
    }
    // A fresh copy, taken after the first pass, holds just the documents that survived closing.
    for (const std::vector<CDocument*> left = m_docList; CDocument * pDoc : left) {
        RemoveDocument(pDoc);
    }
    if (m_hMenuShared != nullptr) {
        ::DestroyMenu(m_hMenuShared);
    }
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
    }
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const {
    return m_docList.empty() ? nullptr : platform::afx::PositionOfIndex(0);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
    return platform::afx::StepPosition(m_docList, rPos);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // Removes every entry equal to pDoc and does nothing when it is not listed.
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (GetDocString(title, docName) && !title.IsEmpty()) {
        CString number;
        // The number is the count of new documents so far plus one: with a docName of Draft and a
        // count of 2, the title is Draft3. The fallback title below carries no number.
        number.Format(L"%u", m_nUntitledCount + 1);
        title += number;
    } else if (!title.LoadString(AFX_IDS_UNTITLED)) {
        title = L"Untitled";
    }
    pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    if (!CreateDocumentWithFrame(pDocument, pFrame)) {
        return nullptr;
    }
    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible) {
            pDocument->m_bEmbedded = TRUE;
        }
        if (!pDocument->OnNewDocument()) {
            // Returning before the count goes up lets the next new document use the same number.
            pFrame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // The path is set only once the document has opened, so a failed open never gets this far.
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

std::vector<CMultiDocTemplate*> AfxGetMultiDocTemplates() {
    std::vector<CMultiDocTemplate*> templates;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return templates;
    // GetNextDocTemplate advances pos itself, so the loop has no step of its own. Templates of
    // other kinds downcast to null and are skipped.
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;)
        if (auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos)))
            templates.push_back(pTemplate);
    return templates;
}
