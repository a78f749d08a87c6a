#pragma once
// What a toolbar's stored form holds, read into plain records before any bar changes: the reading
// needs no window and no bar, so a stored form is checked whole (and a damaged one refused) apart
// from the bar it is applied to, and the fuzz targets read it as the program does.
//
// Ownership: the record owns the buttons it read until the bar takes them. User-interface thread
// only (the buttons' loads read the class-wide data version and images).

#include "platform/base/Archive.h"
#include "platform/base/String.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/ToolbarButton.h"

#include <memory>
#include <optional>
#include <vector>

// The width the bar had last while floating joined the stored form in version 1.2.
inline constexpr int kQXVToolBarMRUWidthVersion = QXVDataVersionOf(1, 2);

// A toolbar's "Buttons" value: the docking layer's alignment and visibility, then, for a bar that
// is not locked, its editable buttons, whether it shows text labels, its name and, from the data
// version that added it, the width it last had while floating.
struct QXVToolBarStoredState {
    DWORD dwAlignment = 0;
    BOOL bVisible = FALSE;
    // The bar was locked when it was stored: its buttons are its resource's, and nothing more was
    // stored.
    BOOL bLocked = FALSE;
    // A button record named nothing that can be made: the list cannot stand for the bar, and the
    // fields after it were never read.
    BOOL bMissingButton = FALSE;
    std::vector<std::unique_ptr<CQXVPToolbarButton>> buttons;
    BOOL bTextLabels = FALSE;
    CString strName;
    std::optional<int> nMRUWidth;
};

// Reads the form from a loading archive. A damaged or short form (one naming a button twice among
// them) throws the archive's exception, after deleting every button it began; the objects of loads this one
// runs within (a bar the archive itself is making) are left to their callers.
QXVToolBarStoredState ReadToolBarStoredState(CArchive& ar, BOOL bLocked);

// Reads an object record that must make an object of its own: a record naming an object read
// before would give that object a second owner, and the form is damaged (badClass) then. A stored
// null comes back as null.
CObject* ReadNewStoredObject(CArchive& ar, const CRuntimeClass* pRequestedClass);
