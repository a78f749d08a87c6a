#pragma once
// CMultiDocTemplate: a template whose documents each open in a document window of their own
// (CMDIChildWnd) inside the main MDI frame. The template's resource id names the menu and the
// keys its windows share.

#include "platform/afx/DocTemplate.h"
#include "platform/user/ResourceTypes.h"

#include <vector>

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    // Documents still open are closed with their windows; the shared menu and keys go.
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    // Always a new document in a new window; new ones are named after the template, counted.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

protected:
    std::vector<CDocument*> m_docList;
    UINT m_nUntitledCount = 0;
};

// The application's multi-document templates, in the order they were added; none without an
// application.
std::vector<CMultiDocTemplate*> AfxGetMultiDocTemplates();
