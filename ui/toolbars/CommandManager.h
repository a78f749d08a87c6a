#pragma once
// CQXVPCommandManager: which image stands for each command. Every button that gets an image records
// it here, so a menu item or a button made later for the same command shows the same picture; the
// manager also keeps the commands whose menu items the user wants shown without image.
//
// There is one manager for the process, reached through GetCommandManager(). Its image maps are
// rebuilt by the buttons at every start; only the list of commands without images is kept in the
// registry. User-interface thread only.

#include "platform/base/List.h"
#include "platform/base/Map.h"
#include "platform/base/WinTypes.h"

class CQXVPCommandManager {
public:
    CQXVPCommandManager();
    CQXVPCommandManager(const CQXVPCommandManager&) = delete;
    CQXVPCommandManager& operator=(const CQXVPCommandManager&) = delete;
    virtual ~CQXVPCommandManager();

    // Records the command's image in the user or the default map. A command keeps the kind of image
    // it got first: a user image is refused while the command has a default one and the other way
    // round. Ids 0 and -1 name no command and are ignored.
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
    // The image index from the user or the default map; -1 when the command has none.
    int GetCmdImage(UINT uiCmd, BOOL bUserImage) const;
    // Forgets the command's user image (a button reset to its default).
    void ClearCmdImage(UINT uiCmd);
    // Empties both image maps and the list of commands without images.
    void ClearAllCmdImages();

    // FALSE adds the command to the commands whose menu items show no image; TRUE takes it out.
    void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;

    // The list of commands without images, under "<path>QXVCommandManager" of the path that
    // BuildRegistryPath gives for "QXVToolBars" and the profile name. Loading replaces the list only
    // when the whole value was read; a missing section or value answers FALSE and keeps the list.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr);
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr);

protected:
    CMap<UINT, UINT, int, int> m_DefaultImages;
    CMap<UINT, UINT, int, int> m_UserImages;
    CList<UINT, UINT> m_NoImageCommands;
};

// The process's one command manager.
CQXVPCommandManager* GetCommandManager();
// The command's image through the one manager: GetCommandManager()->GetCmdImage.
int GetCommandImage(UINT uiCmd, BOOL bUserImage = FALSE);
