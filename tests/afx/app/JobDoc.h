#pragma once
// The test application's document: one search job's settings and how often it ran. Its commands
// change it and tell the views; their update handlers show its state in the menu.

#include "platform/afx/AfxWin.h"

class CJobDoc : public CDocument {
    DECLARE_DYNCREATE(CJobDoc)
public:
    CString m_strMask = L"*.mp3";
    int m_nDepth = 3;
    int m_bSubfolders = TRUE;
    int m_nMode = 0; // 0 fast, 1 thorough
    int m_nThreads = 40;
    BOOL m_bShowIcon = FALSE;
    BOOL m_bMinimize = FALSE;
    int m_nRuns = 0;

    // A change made elsewhere: the document is modified and the other views follow.
    void Changed(CView* pSender = nullptr);

protected:
    void OnRun();
    void OnUpdateRuns(CCmdUI* pCmdUI);
    void OnClear();
    void OnUpdateClear(CCmdUI* pCmdUI);
    void OnMode(UINT nID);
    void OnUpdateMode(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
