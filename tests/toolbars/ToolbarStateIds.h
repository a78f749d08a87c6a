#pragma once
// The ids of the toolbar resources the saved-state tests build bars from, shared by their resource
// file and code: the bar as built in, and the same bar after its resource gained or lost a command.

#define IDR_TEST_STATE 3210
#define IDR_TEST_STATE_GROWN 3211
#define IDR_TEST_STATE_SHRUNK 3212
