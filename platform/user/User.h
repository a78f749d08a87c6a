#pragma once
// The window system in one include.

#include "platform/user/Caret.h"
#include "platform/user/Focus.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/ScrollWindow.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WinUser.h"
#include "platform/user/WindowApi.h"
