#pragma once
// The frames' part of the framework's start: the toolbars told which bars the user made, which the
// frames know from their range of user toolbars. Run through QXVInstallFramework
// (ui/customize/Install.h) after the toolbars'; a second call does nothing. User-interface thread
// only.

void QXVInstallFrames();
