/*
 * Both constructors forward to the base button with the same final flags; the default one lets an
 * archive create the object.
 */
#include "ui/frames/TasksPaneNavigateButton.h"

IMPLEMENT_SERIAL(CTasksPaneNavigateButton, CQXVPToolbarButton, 1)

CTasksPaneNavigateButton::CTasksPaneNavigateButton() : CQXVPToolbarButton(0, -1, nullptr, FALSE, TRUE) {}

CTasksPaneNavigateButton::CTasksPaneNavigateButton(UINT uiID, int iImage, LPCTSTR lpszText)
    : CQXVPToolbarButton(uiID, iImage, lpszText, FALSE, TRUE) {}
