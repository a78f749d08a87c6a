#pragma once
// COrvane2Doc: the program's one document. It has no file of its own, is never loaded or saved;
// it owns the search engine object for as long as the main window lives and knows the result view
// once that view has had its initial update.

#include "platform/afx/Document.h"

#include <memory>

class COrvane;
class COrvane2View;

class COrvane2Doc : public CDocument {
    DECLARE_DYNCREATE(COrvane2Doc)
public:
    COrvane2Doc();
    ~COrvane2Doc() override;

    COrvane* GetEngine() const { return m_pEngine.get(); }
    COrvane2View* GetResultView() const { return m_pView; }
    void SetResultView(COrvane2View* pView) { m_pView = pView; }

private:
    std::unique_ptr<COrvane> m_pEngine;
    COrvane2View* m_pView = nullptr;
};
