#pragma once
// The foundation's part of the framework's start: its own steps of the clean-up at the end. Each ui
// folder has one such Install, which hands the folders below it what they ask of it; the program
// and the tests run them all through QXVInstallFramework (ui/customize/Install.h), lowest folder
// first. A second call does nothing. User-interface thread only, before the first window.

void QXVInstallFoundation();
