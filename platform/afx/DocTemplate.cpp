/*
 * Ties a document class, a frame class and a view class to one resource id and creates objects
 * from them. The document is made first and linked to its template; the frame then receives it,
 * with the view class, through a CCreateContext. The initial update is a separate step, left to
 * the caller. Saving and closing walk the template's documents by position.
 */
#include "platform/afx/DocTemplate.h"

#include "platform/afx/CreateContext.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/View.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
    LoadTemplate();
}

void CDocTemplate::LoadTemplate() {
    // Loaded only while still empty, so repeated calls are harmless; a missing resource leaves the
    // string empty.
    if (m_strDocStrings.IsEmpty() && !m_strDocStrings.LoadString(m_nIDResource)) {
        m_strDocStrings.Empty();
    }
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    int start = 0;
    // Skips one newline per index. In "App\nDoc\nFile", index 1 starts at 4 and ends at 7, giving
    // "Doc"; index 2 has no closing newline and takes the rest; index 3 runs out and returns
    // FALSE. An empty field still returns TRUE.
    for (int i = 0; i < index; ++i) {
        start = m_strDocStrings.Find(L'\n', start);
        if (start < 0) {
            rString.Empty();
            return FALSE;
        }
        ++start;
    }
    const int end = m_strDocStrings.Find(L'\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (m_pDocClass == nullptr) {
        return nullptr;
    }
    auto* pDocument = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument != nullptr) {
        AddDocument(pDocument);
    }
    return pDocument;
}

bool CDocTemplate::CreateDocumentWithFrame(CDocument*& pDocument, CFrameWnd*& pFrame) {
    pDocument = CreateNewDocument();
    if (pDocument == nullptr) {
        return false;
    }
    // The frame must not take the new document with it while it is still empty.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        // No frame took the document over, so it is freed here and the caller's pointer is
        // cleared.
        delete pDocument;
        pDocument = nullptr;
        return false;
    }
    return true;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // Lives on the stack, so the frame may use it only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr) {
        return nullptr;
    }
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == nullptr) {
        return nullptr;
    }
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;) {
        // The first refusal stops the walk; documents already saved stay saved.
        if (!GetNextDoc(pos)->SaveModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

// Does not call SaveModified itself, so run SaveAllModified first where unsaved changes matter.
void CDocTemplate::CloseAllDocuments(BOOL) {
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;) {
        // Read the next one first: closing deletes the document.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}
