#pragma once
// CSettingsStoreNotice: what the user is told about the file that keeps the settings, each at most
// once. At the start: a damaged file was moved aside and the program starts with its defaults; the
// file cannot be written, and the settings are kept in memory for the session (told at the end
// instead when a write is first refused later, a disk that filled). At the end: settings that could
// not be saved because another running instance kept the file locked to the last; told then, not at
// the first refused write, since the queued writes are most often kept a moment later, once the
// other instance has finished its write.
//
// User-interface thread only.

class CSettingsStoreNotice {
public:
    // How long the end waits for another instance to let go of the file.
    static constexpr unsigned kEndWaitMs = 1000;

    static void TellDamagedStoreMovedAside();
    static void TellUnwritableStore();
    static void TellUnsavedSettings();
};
