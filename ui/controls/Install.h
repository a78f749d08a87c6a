#pragma once
// The controls' part of the framework's start: the looks told how to ask a toolbox button what they
// draw. Run through QXVInstallFramework (ui/customize/Install.h) after the frames'; a second call
// does nothing. User-interface thread only.

void QXVInstallControls();
