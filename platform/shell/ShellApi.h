#pragma once
// The desktop shell as the program calls it: opening and exploring entries, file types and their
// icons, the system library's icons, the notification-area icon and file operations. See
// ShellExecute.cpp, FileInfo.cpp, ExtractIcon.cpp, NotifyIcon.cpp and FileOperation.cpp for what
// each answers on this desktop.

#include "platform/base/WinTypes.h"

// Results of ShellExecuteW (as its HINSTANCE) and SHELLEXECUTEINFOW::hInstApp: above 32 a success,
// else one of these.
constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_PNF = 3;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
constexpr INT_PTR SE_ERR_OOM = 8;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

constexpr ULONG SEE_MASK_INVOKEIDLIST = 0x0000000C;
// The caller tells the user of a failure itself: no box is shown over the owner window.
constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};

// Verbs: "open" (also a null or empty verb) starts a program (an executable file: a bare name
// along PATH, else the path, relative to the directory given) with the parameters as its
// arguments (platform/shell/CommandArguments.h) in the directory given, and hands any other file,
// folder or URL to the user's application for it, which takes no parameters (SE_ERR_NOASSOC);
// "explore" shows a folder; "properties" asks the user's file manager for the entry's properties.
// The call never waits for the program. A path that does not exist fails at once; what the
// program makes of an existing one is its own affair. A failure is told to the user in a message
// box over the owner window, when one is given and SEE_MASK_FLAG_NO_UI is not. An opener that
// starts and then fails is posted to the owner window, when one is given, for it to tell
// (platform/shell/OpenerFailure.h).
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, INT nShowCmd);

constexpr UINT SHGFI_LARGEICON = 0x0000;
constexpr UINT SHGFI_SMALLICON = 0x0001;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x0010;
constexpr UINT SHGFI_ICON = 0x0100;
constexpr UINT SHGFI_TYPENAME = 0x0400;

struct SHFILEINFOW {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    WCHAR szDisplayName[260];
    WCHAR szTypeName[80];
};

// A file's type name and icon from the desktop's file types and icon theme: the icon (16 x 16
// with SHGFI_SMALLICON, else 32 x 32) is the caller's to destroy, null when the theme has none for
// the type; the type name is the type's description, or "<EXT> File" for a type the desktop does
// not know. With SHGFI_USEFILEATTRIBUTES only the name and the attributes count, and the file
// need not exist; otherwise a missing file answers 0.
DWORD_PTR SHGetFileInfoW(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFOW* psfi, UINT cbFileInfo,
                         UINT uFlags);

constexpr DWORD NIM_ADD = 0x00000000;
constexpr DWORD NIM_MODIFY = 0x00000001;
constexpr DWORD NIM_DELETE = 0x00000002;

constexpr UINT NIF_MESSAGE = 0x00000001;
constexpr UINT NIF_ICON = 0x00000002;
constexpr UINT NIF_TIP = 0x00000004;

struct NOTIFYICONDATAW {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
};

// An icon of the window's in the desktop's notification area, told apart from the window's other
// icons by its id. The area keeps its own copy of the icon. A click on it posts the callback
// message to the window: the id in wParam, the mouse message (WM_LBUTTONDOWN, WM_RBUTTONUP, ...)
// in lParam. FALSE when the area has no such icon (NIM_MODIFY, NIM_DELETE), already has it
// (NIM_ADD), or, for NIM_ADD, when the desktop has no notification area at all, so that the
// caller keeps its window in reach some other way. See NotificationArea.h for where icons go.
BOOL Shell_NotifyIconW(DWORD dwMessage, NOTIFYICONDATAW* lpData);

// Icons of the system's shell library ("shell32.dll", in any folder): icon 0, a file of no known
// type, and icon 3, a folder, drawn by the desktop's icon theme. Fills the large (32 x 32) and the
// small (16 x 16) icon when asked for (either pointer may be null), the caller's to destroy, and
// answers how many icons were extracted: 0 for any other file or icon, or when the theme has no
// picture for it.
UINT ExtractIconExW(LPCWSTR lpszFile, int nIconIndex, HICON* phiconLarge, HICON* phiconSmall, UINT nIcons);

constexpr UINT FO_MOVE = 0x0001;
constexpr UINT FO_DELETE = 0x0003;
constexpr UINT FO_RENAME = 0x0004;

using FILEOP_FLAGS = WORD;
constexpr FILEOP_FLAGS FOF_RENAMEONCOLLISION = 0x0008;
constexpr FILEOP_FLAGS FOF_NOCONFIRMATION = 0x0010;
// With FO_DELETE: each entry goes to the desktop's trash, from where the user can put it back,
// instead of being deleted for good. Other operations leave nothing to take back and ignore it.
constexpr FILEOP_FLAGS FOF_ALLOWUNDO = 0x0040;
constexpr FILEOP_FLAGS FOF_NOERRORUI = 0x0400;

struct SHFILEOPSTRUCTW {
    HWND hwnd;
    UINT wFunc;
    PCWSTR pFrom; // paths, each ended by a NUL, the list by a second one
    PCWSTR pTo;   // the same; one path
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    PCWSTR lpszProgressTitle;
};

// Local files and folders deleted for good, or with FOF_ALLOWUNDO moved to the desktop's trash
// (after the user confirms it, unless FOF_NOCONFIRMATION), renamed (pFrom one path, pTo its new
// path) or moved into the folder pTo. Nothing is ever overwritten: a name that is taken fails the
// entry, or with FOF_RENAMEONCOLLISION the entry takes the first free name "name (2).ext",
// "name (3).ext"... An entry that no trash on its file system will take fails; it is neither
// deleted for good nor copied elsewhere. Entries are handled in order and the first failure ends
// the operation, shown to the user in a message box unless FOF_NOERRORUI: the entries before it
// stay deleted, trashed or moved. 0 when every entry was handled; the error otherwise, and
// ERROR_CANCELLED with fAnyOperationsAborted set when the user declined.
int SHFileOperationW(SHFILEOPSTRUCTW* lpFileOp);
