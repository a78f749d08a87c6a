#pragma once
// Docking's part of the framework's start: a new look restyles the tabbed panes, and a redraw of
// everything reaches the floating frames. Run through QXVInstallFramework (ui/customize/Install.h)
// after the foundation's; a second call does nothing. User-interface thread only.

void QXVInstallDocking();
