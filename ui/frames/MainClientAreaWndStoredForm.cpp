/*
 * Writes an arrangement of tabs or windows to an archive and reads it back, checking counts, flags
 * and bounded values on the way in. StoreArrangement puts out the parameters and mode flags first,
 * and those flags decide whether one group, a counted list of groups or a counted list of windows
 * follows. LoadBody follows the same path, handing the records to a Loader that holds the archive
 * and the permitted object class. No field names are stored, so a store routine and its load
 * counterpart must keep the same order and widths.
 */
#include "ui/frames/MainClientAreaWndStoredForm.h"

#include "platform/base/ArchiveException.h"

#include <algorithm>

namespace frames::mditabs {

namespace {

[[noreturn]] void Damaged(int cause = CArchiveException::genericException) {
    AfxThrowArchiveException(cause);
}

// Both bounds are inclusive. A value outside them throws, so callers can store the result without
// checking it again.
int ReadInt(CArchive& ar, int min, int max) {
    int value = 0;
    ar >> value;
    if (value < min || value > max)
        Damaged();
    return value;
}

// A flag takes a full int in the archive, and anything but 0 or 1 counts as damage: a stored 2
// throws instead of passing as TRUE.
BOOL ReadFlag(CArchive& ar) {
    return ReadInt(ar, 0, 1);
}

// A count within its bound that the bytes left can hold, each element at least nElementSize bytes.
DWORD ReadCount(CArchive& ar, DWORD max, ULONGLONG nElementSize) {
    DWORD count = 0;
    ar >> count;
    if (count > max)
        Damaged();
    // Runs before the caller's loop allocates anything. A count of 4096 tabs at 12 bytes each
    // needs 49152 bytes, so with 1000 left the load stops here.
    ar.EnsureAvailable(count, nElementSize);
    return count;
}

void StoreRect(CArchive& ar, const RECT& rect) {
    ar << rect.left << rect.top << rect.right << rect.bottom;
}

CRect LoadRect(CArchive& ar) {
    CRect rect;
    ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
    return rect;
}

void StorePoint(CArchive& ar, const POINT& point) {
    ar << point.x << point.y;
}

POINT LoadPoint(CArchive& ar) {
    POINT point{};
    ar >> point.x >> point.y;
    return point;
}

// The flag after the name tells Loader::Document whether an object follows, so a null object costs
// one BOOL and never reaches the object writer.
void StoreDocument(CArchive& ar, const CString& name, const std::unique_ptr<CObject>& object) {
    ar << name << static_cast<BOOL>(object != nullptr);
    if (object)
        ar << object.get();
}

// Reads the records, a document's object only of the class the caller names.
class Loader {
public:
    Loader(CArchive& ar, const CRuntimeClass* pObjectClass) : m_ar(ar), m_pObjectClass(pObjectClass) {}

    void Document(CString& name, std::unique_ptr<CObject>& object) {
        m_ar >> name;
        if (!ReadFlag(m_ar))
            return;
        if (m_pObjectClass == nullptr)
            Damaged(CArchiveException::badClass);
        // Marks where this record's objects begin in the archive's list. With 5 objects before the
        // read and 7 after it, only entries 5 and 6 may be taken; a pointer found earlier already
        // belongs to another record.
        const size_t nCreatedBefore = m_ar.GetCreatedObjects().size();
        CObject* pObject = m_ar.ReadObject(m_pObjectClass);
        if (pObject != nullptr) {
            // Only an object made by this record is the record's: a reference to one read before
            // would have two owners.
            const std::vector<CObject*> created = m_ar.GetCreatedObjects();
            if (std::find(created.begin() + static_cast<std::ptrdiff_t>(nCreatedBefore), created.end(),
                          pObject) == created.end())
                Damaged(CArchiveException::badIndex);
        }
        object.reset(pObject);
    }

    void Group(GroupRecord& group) {
        // Twelve bytes is a lower bound for a tab: the object flag, resize side and colour take
        // four each, and the two strings come on top.
        const DWORD tabs = ReadCount(m_ar, kMaxTabs, 3 * sizeof(DWORD));
        m_ar >> group.activeTab;
        group.activeGroup = ReadFlag(m_ar);
        for (DWORD i = 0; i < tabs; ++i) {
            // The tab joins the group before its fields are read, so an object it has taken is
            // freed with the group if a later field throws.
            TabRecord& tab = group.tabs.emplace_back();
            Document(tab.documentName, tab.object);
            m_ar >> tab.label;
            tab.resizeSide = ReadInt(m_ar, 0, 2);
            m_ar >> tab.color;
        }
        group.autoColor = ReadFlag(m_ar);
        const DWORD colors = ReadCount(m_ar, kMaxPalette, sizeof(COLORREF));
        group.palette.resize(colors);
        for (COLORREF& color : group.palette)
            m_ar >> color;
        group.documentMenu = ReadFlag(m_ar);
        group.tabSwap = ReadFlag(m_ar);
        group.borderSize = ReadInt(m_ar, 0, kMaxMetric);
        group.rectScreen = LoadRect(m_ar);
        // The active tab is at most the last one; none only when there is none.
        if (group.activeTab < 0 || group.activeTab >= static_cast<int>(tabs))
            group.activeTab = static_cast<int>(tabs) - 1;
    }

    void Window(WindowRecord& window) {
        Document(window.documentName, window.object);
        WINDOWPLACEMENT& placement = window.placement;
        m_ar >> placement.flags >> placement.length;
        placement.ptMaxPosition = LoadPoint(m_ar);
        placement.ptMinPosition = LoadPoint(m_ar);
        placement.rcNormalPosition = LoadRect(m_ar);
        // The range runs from SW_HIDE (0) to SW_FORCEMINIMIZE (11), the values ShowWindow defines.
        placement.showCmd = static_cast<UINT>(ReadInt(m_ar, 0, 11));
        window.active = ReadFlag(m_ar);
    }

private:
    CArchive& m_ar;
    const CRuntimeClass* m_pObjectClass;
};

// Loader::Group reads these fields in this order; a field added, moved or widened here must change
// there too.
void StoreGroup(CArchive& ar, const GroupRecord& group) {
    ar << static_cast<DWORD>(group.tabs.size()) << group.activeTab << group.activeGroup;
    for (const TabRecord& tab : group.tabs) {
        StoreDocument(ar, tab.documentName, tab.object);
        ar << tab.label << tab.resizeSide << tab.color;
    }
    ar << group.autoColor << static_cast<DWORD>(group.palette.size());
    for (const COLORREF color : group.palette)
        ar << color;
    ar << group.documentMenu << group.tabSwap << group.borderSize;
    StoreRect(ar, group.rectScreen);
}

void LoadBody(CArchive& ar, Arrangement& arrangement, const CRuntimeClass* pObjectClass) {
    CQXVPMDITabParams& params = arrangement.params;
    params.m_tabLocation = ReadInt(ar, 0, 1);
    params.m_style = ReadInt(ar, 0, 6);
    params.m_bTabCloseButton = ReadFlag(ar);
    params.m_bTabIcons = ReadFlag(ar);
    params.m_bAutoColor = ReadFlag(ar);
    params.m_bDocumentMenu = ReadFlag(ar);
    params.m_bEnableTabSwap = ReadFlag(ar);
    params.m_nTabBorderSize = ReadInt(ar, -1, kMaxMetric);
    arrangement.simpleMode = ReadFlag(ar);
    arrangement.tabGroups = ReadFlag(ar);
    arrangement.tabsInUse = ReadFlag(ar);
    arrangement.orientation = ReadInt(ar, 0, 2);
    arrangement.resizeMargin = ReadInt(ar, 0, kMaxMetric);
    arrangement.newGroupMargin = ReadInt(ar, 0, kMaxMetric);
    // The flags select the layout of what follows, and simple mode and tab groups exclude each
    // other, so a value claiming both is refused before a record is read.
    if (arrangement.simpleMode && arrangement.tabGroups)
        Damaged();

    Loader loader(ar, pObjectClass);
    if (arrangement.simpleMode) {
        loader.Group(arrangement.groups.emplace_back());
    } else if (arrangement.tabGroups) {
        // A group with no tabs still stores its tab count, active tab and active flag, which makes
        // 12 bytes the least one can take.
        const DWORD count = ReadCount(ar, kMaxGroups, 3 * sizeof(DWORD));
        for (DWORD i = 0; i < count; ++i)
            loader.Group(arrangement.groups.emplace_back());
    } else {
        const DWORD count = ReadCount(ar, kMaxWindows, 2 * sizeof(DWORD));
        for (DWORD i = 0; i < count; ++i)
            loader.Window(arrangement.windows.emplace_back());
    }
}

} // namespace

void StoreArrangement(CArchive& ar, const Arrangement& arrangement) {
    const CQXVPMDITabParams& params = arrangement.params;
    ar << params.m_tabLocation << params.m_style << params.m_bTabCloseButton << params.m_bTabIcons
       << params.m_bAutoColor << params.m_bDocumentMenu << params.m_bEnableTabSwap << params.m_nTabBorderSize;
    ar << arrangement.simpleMode << arrangement.tabGroups << arrangement.tabsInUse << arrangement.orientation
       << arrangement.resizeMargin << arrangement.newGroupMargin;
    if (arrangement.simpleMode) {
        // Simple mode needs its one record in place: with no groups, at() throws std::out_of_range
        // after the parameters and flags have already been written.
        StoreGroup(ar, arrangement.groups.at(0));
    } else if (arrangement.tabGroups) {
        ar << static_cast<DWORD>(arrangement.groups.size());
        for (const GroupRecord& group : arrangement.groups)
            StoreGroup(ar, group);
    } else {
        ar << static_cast<DWORD>(arrangement.windows.size());
        for (const WindowRecord& window : arrangement.windows) {
            StoreDocument(ar, window.documentName, window.object);
            const WINDOWPLACEMENT& placement = window.placement;
            ar << placement.flags << placement.length;
            StorePoint(ar, placement.ptMaxPosition);
            StorePoint(ar, placement.ptMinPosition);
            StoreRect(ar, placement.rcNormalPosition);
            ar << placement.showCmd << window.active;
        }
    }
}

void LoadArrangement(CArchive& ar, Arrangement& arrangement, const CRuntimeClass* pObjectClass) {
    Arrangement loaded;
    // Copied first because LoadBody overwrites only the stored parameters; the rest must survive
    // the move at the end.
    loaded.params = arrangement.params;
    try {
        LoadBody(ar, loaded, pObjectClass);
    } catch (...) {
        // The records own the objects they finished reading; the ones whose reads never returned
        // belong to nobody yet.
        for (CObject* pObject : ar.GetUnfinishedObjects())
            delete pObject;
        throw;
    }
    arrangement = std::move(loaded);
}

} // namespace frames::mditabs
