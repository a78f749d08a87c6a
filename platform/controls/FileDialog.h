#pragma once
// The open and save dialog over the local file system: a "Look in" chain of folders with a
// button one level up, the folder's subfolders and matching files, the name box and the file
// types of the filter list. Errors (a folder that cannot be read, a name that does not exist)
// show in the dialog's message line; only the overwrite question is a message box.

#include "platform/controls/CommCtrl.h"
#include "platform/controls/CommDlg.h"
#include "platform/controls/FileDialogNames.h"
#include "platform/controls/FolderContents.h"
#include "platform/controls/StandardDialog.h"

#include <string>
#include <vector>

namespace platform::controls {

// The controls, by their usual ids.
constexpr WORD kFileReadOnlyId = 0x0410;
constexpr WORD kFileListId = 0x0460;
constexpr WORD kFileTypeId = 0x0470;
constexpr WORD kFileLookInId = 0x0471;
constexpr WORD kFileNameId = 0x0480;
constexpr WORD kFileUpId = 0x04A0;
constexpr WORD kFileMessageId = 0x04A1;

enum class FileDialogKind { Open, Save };

class FileDialog : public StandardDialog {
public:
    FileDialog(OPENFILENAMEW& ofn, FileDialogKind kind);
    ~FileDialog() override;

    // TRUE when the user chose a path and it was written into the structure.
    BOOL Run();

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void OnCommand(WORD id, WORD code);
    void OnListNotify(const NMHDR& hdr);

    // FileDialogFolder.cpp: what the dialog shows.
    std::wstring InitialFolder() const;
    // Shows the folder; one that cannot be read leaves the dialog where it was (or empty, the
    // first time) with the error in the message line. False then.
    bool ShowFolder(const std::wstring& folder);
    void ShowEntries();
    void FillLookIn();
    void FillTypes();
    void ShowMessage(const std::wstring& text) const;
    const FolderEntry* SelectedEntry() const;

    // FileDialogChoice.cpp: what Open or Save does with the name box.
    void OnOk();
    // The typed file path after the dialog's checks; false when the dialog stays open.
    bool CheckChoice(std::wstring& path);
    bool AskOverwrite(const std::wstring& path) const;
    bool WriteResult(const std::wstring& path);
    const FileFilter* CurrentFilter() const;

    OPENFILENAMEW& m_ofn;
    FileDialogKind m_kind;
    HBITMAP m_upImage = nullptr;
    std::vector<FileFilter> m_filters;
    std::vector<std::wstring> m_masks; // the files shown: the current type's, or a typed mask
    std::wstring m_folder;             // empty until the first folder is shown
    std::vector<FolderEntry> m_entries;
    std::vector<std::wstring> m_lookIn; // the folder of each "Look in" entry
};

} // namespace platform::controls
