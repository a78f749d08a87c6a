#pragma once
// The toolbars' part of the framework's start: the popup menus' service that docking shows and
// minds menus through, the tab windows told how to know a button dragged while customizing, and
// the toolbars' steps of the framework-wide moments (their images at the clean-up, new fonts, a new
// look's button border, the redraw). Run through QXVInstallFramework (ui/customize/Install.h) after
// docking's; a second call does nothing. User-interface thread only.

void QXVInstallToolbars();
