#pragma once
// The panes of the status-bar tests: their ids are their strings' ids too.

#define ID_TEST_PANE_SCHEDULE 0xE710
#define ID_TEST_PANE_PROGRESS 0xE711
#define ID_TEST_PANE_COUNT 0xE712
#define ID_TEST_PANE_SEARCHING 0xE713
// A pane whose id has no string.
#define ID_TEST_PANE_NO_TEXT 0xE7FE
