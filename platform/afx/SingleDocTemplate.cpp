/*
 * Shows new and opened files in a single document, held in m_pOnlyDoc. OpenDocumentFile takes that
 * document with its frame, or has both created, loads or empties the document and then runs the
 * frame's initial update. AddDocument and RemoveDocument keep the pointer in step with the base
 * class, and every failure to open ends in a null result.
 */
#include "platform/afx/SingleDocTemplate.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/IndexPosition.h"
#include "platform/afx/View.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // Closing may call RemoveDocument, which clears the pointer, so it is tested again afterwards.
    if (m_pOnlyDoc != nullptr) {
        m_pOnlyDoc->OnCloseDocument();
    }
    // A document that does not delete itself is left to whoever made it, without its template.
    if (m_pOnlyDoc != nullptr) {
        CDocTemplate::RemoveDocument(m_pOnlyDoc);
        m_pOnlyDoc = nullptr;
    }
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    return m_pOnlyDoc != nullptr ? platform::afx::PositionOfIndex(0) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    // There is no second document, so a loop over the positions ends after one round.
    rPos = nullptr;
    return m_pOnlyDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document leaves the pointer alone.
    if (m_pOnlyDoc == pDoc) {
        m_pOnlyDoc = nullptr;
    }
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    // The title comes from the template's own string, else from the AFX_IDS_UNTITLED resource,
    // else from the literal.
    if (!GetDocString(title, docName) || title.IsEmpty()) {
        if (!title.LoadString(AFX_IDS_UNTITLED)) {
            title = L"Untitled";
        }
    }
    pDocument->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (pDocument != nullptr) {
        // The one document is reused: it gives up its contents, if the user agrees.
        if (!pDocument->SaveModified()) {
            return nullptr;
        }
        POSITION pos = pDocument->GetFirstViewPosition();
        // A document without views leaves pFrame null, which is why it is tested before the
        // initial update.
        if (pos != nullptr) {
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
        }
    } else {
        if (!CreateDocumentWithFrame(pDocument, pFrame)) {
            return nullptr;
        }
        // Decides the clean-up: only a frame made in this call is destroyed on failure, a reused
        // one stays.
        bCreated = TRUE;
    }

    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible) {
            pDocument->m_bEmbedded = TRUE;
        }
        if (!pDocument->OnNewDocument()) {
            if (bCreated) {
                pFrame->DestroyWindow();
            }
            return nullptr;
        }
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            // A reused document still marked as modified is left as it is after a failed open; an
            // unmodified one is started afresh, and closed if that fails too.
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                // The old contents are gone: leave a fresh document rather than a broken one.
                SetDefaultTitle(pDocument);
                if (!pDocument->OnNewDocument()) {
                    pDocument->OnCloseDocument();
                }
            }
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }

    CWinApp* pApp = AfxGetApp();
    // A new frame becomes the main window only when the application has none yet.
    if (bCreated && pApp != nullptr && pApp->m_pMainWnd == nullptr) {
        pApp->m_pMainWnd = pFrame;
    }
    if (pFrame != nullptr) {
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    }
    return pDocument;
}
