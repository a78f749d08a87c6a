#pragma once
// The MDI tests' documents: a document of nothing but its title, and a view that is paper with that
// title written on it, so that a picture shows which window is which.

#include "platform/afx/Document.h"
#include "platform/afx/View.h"

namespace framestest {

// The paper's colour, not white, which the edges around an MDI client have too.
constexpr COLORREF kPaperColour = RGB(255, 252, 235);

class CPaperDoc : public CDocument {
    DECLARE_DYNCREATE(CPaperDoc)
};

class CPaperView : public CView {
    DECLARE_DYNCREATE(CPaperView)
public:
    void OnDraw(CDC* pDC) override;
};

} // namespace framestest
