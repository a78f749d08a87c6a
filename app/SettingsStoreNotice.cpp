/*
 * Asks the registry layer, in three separate functions, whether something went wrong with the
 * settings store, and shows a message box if so. An empty answer means there is nothing to tell,
 * and the function returns without a message.
 */
#include "app/SettingsStoreNotice.h"

#include "app/SettingNames.h"
#include "platform/afx/MessageBox.h"
#include "platform/base/String.h"
#include "platform/base/TextCodec.h"
#include "platform/registry/Registry.h"

void CSettingsStoreNotice::TellDamagedStoreMovedAside() {
    const std::filesystem::path moved = platform::registry::TakeMovedAsideStore();
    if (moved.empty())
        return;
    CString text;
    // The converted path is a temporary that lives until the end of this statement, long enough
    // for Format to copy its text.
    text.Format(L"The file that keeps Orvane's settings was damaged and could not be read.\n\n"
                L"It has been moved, unchanged, to:\n%s\n\n"
                L"Orvane starts with its default settings and keeps the ones you choose from now on in a "
                L"new file.",
                platform::text::Utf8ToWide(moved.string()).c_str());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CSettingsStoreNotice::TellUnwritableStore() {
    const std::wstring reason = platform::registry::TakeUnwritableStore();
    if (reason.empty())
        return;
    CString text;
    text.Format(L"Orvane cannot save its settings in %s:\n%s\n\n"
                L"Orvane goes on with the settings it could read, and keeps the ones you change until it "
                L"closes, but they will not be there at its next start.",
                platform::text::Utf8ToWide(platform::registry::StoreFile().string()).c_str(), reason.c_str());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CSettingsStoreNotice::TellUnsavedSettings() {
    // Can hold up the caller for up to kEndWaitMs; what comes back are the paths still unsaved
    // after that.
    const std::vector<std::wstring> unsaved = platform::registry::FinishPendingWrites(kEndWaitMs);
    if (unsaved.empty())
        return;
    CString list;
    for (const std::wstring& name : SettingNames(unsaved)) {
        // The line break leads each name, so the first one starts on a line of its own after "Not
        // saved:".
        list += L"\n    ";
        list += name.c_str();
    }
    CString text;
    // The number counts stored paths, while the list holds each description once: three toolbar
    // keys count as 3 above a single line. The cast matches %d, since a variadic call does not
    // convert size_t.
    text.Format(L"Orvane could not save %d of your settings: another running Orvane kept the settings file "
                L"%s locked until the end. Not saved:%s\n\nThese settings keep the values they had before.",
                static_cast<int>(unsaved.size()),
                platform::text::Utf8ToWide(platform::registry::StoreFile().string()).c_str(),
                list.GetString());
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}
