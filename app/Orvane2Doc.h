#pragma once
// COrvane2Doc: the program's one document. It has no file of its own, is never loaded or saved;
// it knows the result view once that view has had its initial update.

#include "platform/afx/Document.h"

class COrvane2View;

class COrvane2Doc : public CDocument {
    DECLARE_DYNCREATE(COrvane2Doc)
public:
    COrvane2Doc();
    ~COrvane2Doc() override;

    COrvane2View* GetResultView() const { return m_pView; }
    void SetResultView(COrvane2View* pView) { m_pView = pView; }

private:
    COrvane2View* m_pView = nullptr;
};
