#pragma once
// The resources of a toolbar button's context menu while customizing: the menu and its commands,
// which go to the toolbar the menu was opened on.

#include "platform/base/WinTypes.h"

constexpr UINT IDR_QXV_BUTTON_MENU = 16102;
constexpr UINT ID_QXV_TOOLBAR_RESET = 16910;
constexpr UINT ID_QXV_TOOLBAR_COPY_IMAGE = 16911;
constexpr UINT ID_QXV_TOOLBAR_DELETE = 16912;
constexpr UINT ID_QXV_TOOLBAR_APPEARANCE = 16913;
constexpr UINT ID_QXV_TOOLBAR_IMAGE = 16914;
constexpr UINT ID_QXV_TOOLBAR_TEXT = 16915;
constexpr UINT ID_QXV_TOOLBAR_IMAGE_AND_TEXT = 16916;
constexpr UINT ID_QXV_TOOLBAR_START_GROUP = 16917;
// Sent by the customization dialog; no item of the menu carries it.
constexpr UINT ID_QXV_TOOLBAR_NEW_MENU = 16918;
