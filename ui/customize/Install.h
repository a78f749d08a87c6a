#pragma once
// The customization folder's part of the framework's start: the frames' command catalogue and
// Customize sheet, the toolbars' button appearance dialog and their notices of a bar shown or
// hidden, and the user tools' icons and list on the bars and menus.
//
// QXVInstallFramework runs every ui folder's Install in order, lowest first (foundation, docking,
// toolbars, frames, controls, customize): the one call a program makes before its first window, and
// the tests' environment makes before their first test. Each Install does its work once; a second
// call does nothing. User-interface thread only.

void QXVInstallCustomize();
void QXVInstallFramework();
