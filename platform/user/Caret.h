#pragma once
// The caret: one per thread, owned by a window of that thread, drawn by inverting its rectangle
// in the owner's client area and blinking on a timer of the program's clock. It starts hidden;
// hiding counts, so each HideCaret needs its ShowCaret. It goes when its window is destroyed.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/WinUser.h"

// hBitmap null makes a solid caret, (HBITMAP)1 a gray one, else the bitmap's shape (its size
// wins). A width or height of 0 takes the window border's thickness.
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
// hWnd null or the caret's owner.
BOOL ShowCaret(HWND hWnd);
BOOL HideCaret(HWND hWnd);
// Client coordinates of the owner.
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(LPPOINT lpPoint);
// Milliseconds between a blink's on and off; 530 unless changed.
BOOL SetCaretBlinkTime(UINT uMSeconds);
UINT GetCaretBlinkTime();

namespace platform::user {

// Painting and scrolling take the caret off a window's pixels while they draw, and put it back.
void HideCaretWhileDrawing(HWND hwnd);
void ShowCaretAfterDrawing(HWND hwnd);

} // namespace platform::user
