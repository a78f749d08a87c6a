#pragma once
// The menu sounds: a command chosen and a popup opened play the system's menu sounds on a thread
// of their own, so that the user-interface thread never waits for the sound device. The two
// threads share one request word; the latest request wins, requests do not queue.
//
// Thread rules: PlayMenuSound and EndMenuSoundThread are called on the user-interface thread;
// the sound thread only reads and takes the request word and plays.

#include "platform/base/WinTypes.h"

// Sound kinds a caller asks for, and the requests the word holds besides them.
constexpr int QXV_MENUSOUND_NOTSTARTED = -2;
constexpr int QXV_MENUSOUND_END = -1;
constexpr int QXV_MENUSOUND_NONE = 0;
constexpr int QXV_MENUSOUND_COMMAND = 1;
constexpr int QXV_MENUSOUND_POPUP = 2;

// Asks for one sound. The first request starts the sound thread; until the start succeeds (a
// failed start is silent) each request tries again. Never waits for the sound device.
void PlayMenuSound(int nSound);

// The body of the sound thread: plays what is asked for, polling every 5 ms, until the request
// word says to end; then it stops any sound still playing.
DWORD MenuSoundThread(LPVOID);

// Asks the sound thread to end and waits until it has, so that no thread outlives the framework's
// clean-up; afterwards the next request starts a thread anew. Nothing when no thread runs.
void EndMenuSoundThread();
