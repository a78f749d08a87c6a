#pragma once
// CQXVPCommandCatalogue: the names of a frame's commands as the customization catalogue lists them.
// The catalogue belongs to the customization folder above the frames, yet the frame needs its names
// while it lists a toolbar's buttons for the user to add or remove. So the frames ask through this
// interface, and the customization folder installs the maker of its catalogue as the program
// starts; without one there is no catalogue and every command goes by its own text.
//
// A catalogue is made for one listing and dropped after it. User-interface thread only.

#include "platform/base/WinTypes.h"

#include <memory>

class CFrameWnd;

class CQXVPCommandCatalogue {
public:
    virtual ~CQXVPCommandCatalogue() = default;

    // The catalogue's text of the command, or null when it lists none.
    virtual LPCTSTR FindCommandText(UINT uiCmd) const = 0;

    using Maker = std::unique_ptr<CQXVPCommandCatalogue> (*)(CFrameWnd* pFrame);
    // A catalogue of the frame's commands, or null while no maker is installed.
    static std::unique_ptr<CQXVPCommandCatalogue> MakeFor(CFrameWnd* pFrame);
    // Installs the maker (null: none) and answers the one it replaces.
    static Maker Install(Maker maker);
};
