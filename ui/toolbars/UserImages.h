#pragma once
// CQXVPUserImages: the store of the images the user draws for buttons (the appearance dialog's New
// and Edit), one strip of the toolbars' image size kept in a bitmap file of its own beside the
// program's settings. The workspace makes the store as it loads the state and writes it with the
// state; until then there is none, and buttons show only their commands' own images.
//
// The file is replaced whole (written under a new name and renamed over the old one), so a failed
// save leaves the last good images. User-interface thread only.

#include "platform/base/String.h"

class CQXVPToolBarImages;

class CQXVPUserImages {
public:
    // The store; null before Load.
    static CQXVPToolBarImages* Get();
    // Makes the store anew with images of the toolbars' image size and reads the file when there is
    // one; a missing or unreadable file leaves it empty. FALSE only for a file that cannot be read.
    static BOOL Load(LPCWSTR lpszPath);
    // Writes the store to its file; TRUE when there is no store or nothing to write. A store that had
    // no file reads the one written, so that its images can be changed in place from then on.
    static BOOL Save();
    // A store without a file yet writes one, so that the image just added can be edited in place.
    static void OnImageAdded();
    // The store goes; buttons then show only their commands' images.
    static void Destroy();
    // The file the workspace keeps the store in: UserImages.bmp in the settings' folder.
    static CString GetDefaultPath();
};
