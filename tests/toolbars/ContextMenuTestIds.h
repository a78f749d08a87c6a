#pragma once
// The ids of the context menus the context-menu manager tests register, shared by their resource
// file and code.

#define IDR_TEST_CONTEXT 3220
#define IDR_TEST_CONTEXT_TREE 3221
#define IDR_TEST_NO_SUBMENU 3222
