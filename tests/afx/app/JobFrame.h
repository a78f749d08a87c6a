#pragma once
// The test application's main frame: it opens the options dialog and the settings sheet over the
// active document, and answers a message registered when the program's static objects were made.

#include "platform/afx/AfxWin.h"

// Registered by a static initialiser, before main runs; the frame answers it with the number of
// runs of its document.
extern const UINT WM_JOB_PING;

class CJobFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CJobFrame)
protected:
    void OnOptions();
    void OnSettings();
    LRESULT OnPing(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
