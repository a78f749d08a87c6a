#pragma once
// AfxMessageBox: the window system's message box, captioned with the application's title and
// owned by the window the user works in (the active one, else the main window). Tests answer it
// through the message box hook of the controls layer.

#include "platform/controls/MessageBox.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is a string resource.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
