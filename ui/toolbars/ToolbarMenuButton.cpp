// The menu button's sub-items: built from a menu handle and back, copied, compared and stored.

#include "ui/toolbars/ToolbarMenuButton.h"

#include "platform/base/ArchiveException.h"
#include "platform/user/MenuApi.h"
#include "ui/foundation/SerialSchemas.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/ToolBarStoredState.h"

#include <memory>
#include <vector>

// Supplies the runtime class whose CreateObject makes sub-items in CreateFromMenu and
// CopySubItems, and which Serialize names as the class it accepts.
IMPLEMENT_SERIAL(CQXVPToolbarMenuButton, CQXVPToolbarButton, QXVSerialSchemaOf("CQXVPToolbarMenuButton"))

namespace {

// The palette fields joined the stored form in version 1.52; version 2.0 wrote none.
constexpr int kPaletteVersion = QXVDataVersionOf(1, 52);
constexpr int kVersionWithoutPalette = QXVDataVersionOf(2, 0);
// An object record takes at least its tag word.
constexpr ULONGLONG kMinObjectSize = 2;

// Each element as a menu button; stored lists hold nothing else.
template <class Visit> void ForEachSubItem(const CObList& list, Visit&& visit) {
    // GetNext moves the position on before the visitor runs, so the visitor may delete the item it
    // is given, as DeleteSubItems does.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        visit(static_cast<CQXVPToolbarMenuButton*>(list.GetNext(pos)));
}

} // namespace

CQXVPToolbarMenuButton::CQXVPToolbarMenuButton() = default;

// During construction the virtual calls stay in this class, so the sub-items made here are plain
// CQXVPToolbarMenuButton objects even when a derived button is being built. A derived class that
// wants its own kind must call CreateFromMenu again afterwards.
CQXVPToolbarMenuButton::CQXVPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                               BOOL bUserButton) {
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText == nullptr ? L"" : lpszText;
    CreateFromMenu(hMenu);
}

CQXVPToolbarMenuButton::~CQXVPToolbarMenuButton() {
    // An open popup outlives its button: it must no longer call it.
    if (m_pPopupMenu != nullptr)
        m_pPopupMenu->m_pParentBtn = nullptr;
    // The button no longer holds its tear-off id.
    SetTearOff(0);
    DeleteSubItems();
}

// The list holds bare pointers, so the objects are deleted before the list is emptied. Each item's
// destructor calls this for its own list, which frees the whole tree.
void CQXVPToolbarMenuButton::DeleteSubItems() {
    ForEachSubItem(m_listCommands, [](CQXVPToolbarMenuButton* pItem) { delete pItem; });
    m_listCommands.RemoveAll();
}

// Turns the menu into sub-items by position and calls itself for submenus. The old items go first,
// so a null menu leaves the button with none.
void CQXVPToolbarMenuButton::CreateFromMenu(HMENU hMenu) {
    DeleteSubItems();
    if (hMenu == nullptr)
        return;
    // The default is asked for by id and may be a disabled item. With no default the result is -1,
    // which cannot mark an item by mistake: items with the id -1 take the submenu branch below.
    const UINT uiDefault = GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    const int nCount = GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        std::unique_ptr<CQXVPToolbarMenuButton> pItem(
            DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, GetRuntimeClass()->CreateObject()));
        // If an object cannot be made, the items added so far stay in the list.
        if (pItem == nullptr)
            return;
        // Windows gives -1 for an item that opens a submenu and 0 for a separator; CreateMenu
        // relies on the same two values on the way back.
        pItem->m_nID = GetMenuItemID(hMenu, i);
        UINT uiTearOffID = 0;
        pItem->m_strText = QXVMenuItemText(hMenu, i, &uiTearOffID);
        pItem->SetTearOff(uiTearOffID);
        if (pItem->m_nID == static_cast<UINT>(-1))
            pItem->CreateFromMenu(GetSubMenu(hMenu, i));
        else if (pItem->m_nID == uiDefault)
            pItem->m_bDefault = TRUE;
        if (GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_MENUBREAK)
            pItem->m_nStyle |= kColumnBreak;
        // Until this release the smart pointer owns the item, so an exception while it is being
        // filled does not leak it.
        m_listCommands.AddTail(pItem.release());
    }
}

// Rebuilds a menu handle from the sub-items, recursively. A button with id 0 or -1, or one marked
// menu-only, gets an empty menu when it has no sub-items, whereas a plain command gets null.
HMENU CQXVPToolbarMenuButton::CreateMenu() const {
    const BOOL bCommand = m_nID != 0 && m_nID != static_cast<UINT>(-1);
    if (m_listCommands.IsEmpty() && bCommand && !m_bMenuOnly)
        return nullptr;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    BOOL bBuilt = TRUE;
    UINT uiDefault = static_cast<UINT>(-1);
    ForEachSubItem(m_listCommands, [&](const CQXVPToolbarMenuButton* pItem) {
        // The visitor cannot stop the loop, so after a failed append the remaining items are
        // passed over.
        if (!bBuilt)
            return;
        UINT uiFlags = MF_STRING;
        UINT_PTR uiItem = pItem->m_nID;
        HMENU hSubMenu = nullptr;
        if (pItem->m_nID == 0) {
            uiFlags = MF_SEPARATOR;
        } else if (pItem->m_nID == static_cast<UINT>(-1)) {
            hSubMenu = pItem->CreateMenu();
            uiFlags = MF_POPUP;
            uiItem = reinterpret_cast<UINT_PTR>(hSubMenu);
        }
        if (pItem->m_nStyle & kColumnBreak)
            uiFlags |= MF_MENUBREAK;
        if (pItem->IsTearOffMenu())
            uiFlags |= MF_MENUBARBREAK;
        if (!AppendMenuW(hMenu, uiFlags, uiItem,
                         QXVTearOffItemText(pItem->m_uiTearOffBarID, pItem->m_strText))) {
            // A submenu that was not appended belongs to nobody yet and must be destroyed by
            // itself. Submenus already appended go with the DestroyMenu of their parent below.
            if (hSubMenu != nullptr)
                DestroyMenu(hSubMenu);
            bBuilt = FALSE;
            return;
        }
        if (pItem->m_bDefault)
            uiDefault = pItem->m_nID;
    });
    if (!bBuilt) {
        DestroyMenu(hMenu);
        return nullptr;
    }
    // If several items are marked as default, the last one wins, as each overwrites the id found
    // before.
    if (uiDefault != static_cast<UINT>(-1))
        SetMenuDefaultItem(hMenu, uiDefault, FALSE);
    return hMenu;
}

// The source must not be this button's own list, because that is emptied first. Each copy is made
// from the item's runtime class, so derived items keep their type, and CopyFrom on it brings its
// own sub-items along.
void CQXVPToolbarMenuButton::CopySubItems(const CObList& source) {
    DeleteSubItems();
    ForEachSubItem(source, [this](const CQXVPToolbarMenuButton* pItem) {
        std::unique_ptr<CQXVPToolbarMenuButton> pCopy(
            DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pItem->GetRuntimeClass()->CreateObject()));
        if (pCopy == nullptr)
            return;
        pCopy->CopyFrom(*pItem);
        m_listCommands.AddTail(pCopy.release());
    });
}

void CQXVPToolbarMenuButton::CopyFrom(const CQXVPToolbarButton& src) {
    CQXVPToolbarButton::CopyFrom(src);
    const auto* pSource = DYNAMIC_DOWNCAST(const CQXVPToolbarMenuButton, &src);
    // A source that is not a menu button gives only the base fields; the menu fields and sub-items
    // here stay as they were.
    if (pSource == nullptr)
        return;
    m_bDefault = pSource->m_bDefault;
    m_bMenuOnly = pSource->m_bMenuOnly;
    m_bIsRadio = pSource->m_bIsRadio;
    m_pWndMessage = pSource->m_pWndMessage;
    m_bMenuPaletteMode = pSource->m_bMenuPaletteMode;
    m_nPaletteRows = pSource->m_nPaletteRows;
    m_bDropDownArrowInMenu = pSource->m_bDropDownArrowInMenu;
    m_bShowAtRightSide = pSource->m_bShowAtRightSide;
    // Goes through SetTearOff rather than a plain assignment so that the tear-off manager hears of
    // the change.
    SetTearOff(pSource->m_uiTearOffBarID);
    CopySubItems(pSource->m_listCommands);
}

// Compares the trees in order, calling itself for each pair: the same items in another order count
// as different. The menu flags and the tear-off id are not compared here.
BOOL CQXVPToolbarMenuButton::CompareWith(const CQXVPToolbarButton& other) const {
    if (!CQXVPToolbarButton::CompareWith(other))
        return FALSE;
    const auto* pOther = DYNAMIC_DOWNCAST(const CQXVPToolbarMenuButton, &other);
    if (pOther == nullptr || pOther->m_listCommands.GetCount() != m_listCommands.GetCount())
        return FALSE;
    // The counts are known to be equal, so the second position cannot run out before the first.
    POSITION posOther = pOther->m_listCommands.GetHeadPosition();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        const auto* pItem = static_cast<const CQXVPToolbarMenuButton*>(m_listCommands.GetNext(pos));
        const auto* pOtherItem =
            static_cast<const CQXVPToolbarMenuButton*>(pOther->m_listCommands.GetNext(posOther));
        if (!pItem->CompareWith(*pOtherItem))
            return FALSE;
    }
    return TRUE;
}

// The order of reading must match the order of writing: base fields, tear-off id, palette fields
// if the version has them, then the sub-items.
void CQXVPToolbarMenuButton::Serialize(CArchive& ar) {
    CQXVPToolbarButton::Serialize(ar);
    const int nVersion = QXVGetDataVersion();
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_uiTearOffBarID);
        if (nVersion >= kPaletteVersion)
            ar << m_bMenuPaletteMode << m_nPaletteRows;
        m_listCommands.Serialize(ar);
        return;
    }
    DeleteSubItems();
    UINT uiTearOffBarID = 0;
    ar >> uiTearOffBarID;
    SetTearOff(uiTearOffBarID);
    // When the data has no palette fields, both members keep the values they had before loading.
    if (nVersion >= kPaletteVersion && nVersion != kVersionWithoutPalette)
        ar >> m_bMenuPaletteMode >> m_nPaletteRows;
    // Items gather in a local list first. If one fails to load, they are deleted and the exception
    // goes on, leaving the button with no sub-items rather than half of them.
    CObList loaded;
    try {
        const DWORD_PTR nCount = ar.ReadCount();
        // The count comes from the data, so it is checked against what the archive can still
        // supply before the loop trusts it.
        ar.EnsureAvailable(nCount, kMinObjectSize);
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            // A stored submenu holds menu buttons of its own only: anything else would be used as
            // one, and an item another menu holds would be deleted twice. A null reference stored in
            // its place is no button either.
            CObject* pLoaded = ReadNewStoredObject(ar, RUNTIME_CLASS(CQXVPToolbarMenuButton));
            if (pLoaded == nullptr)
                throw CArchiveException(CArchiveException::badClass);
            loaded.AddTail(pLoaded);
        }
    } catch (...) {
        for (POSITION pos = loaded.GetHeadPosition(); pos != nullptr;)
            delete loaded.GetNext(pos);
        throw;
    }
    // Only the pointers move over. The local list then frees its nodes but not the objects, which
    // now belong to the button.
    m_listCommands.AddTail(&loaded);
}

BOOL CQXVPToolbarMenuButton::IsDroppedDown() const {
    return m_pPopupMenu != nullptr;
}

BOOL CQXVPToolbarMenuButton::IsEmptyMenuAllowed() const {
    return FALSE;
}

BOOL CQXVPToolbarMenuButton::IsPopupBorderJoined() const {
    return TRUE;
}

BOOL CQXVPToolbarMenuButton::OnClickMenuItem() {
    return FALSE;
}

BOOL CQXVPToolbarMenuButton::IsExclusive() const {
    return FALSE;
}

BOOL CQXVPToolbarMenuButton::IsTearOffMenu() const {
    return m_uiTearOffBarID != 0;
}

// Gives up the old id before taking the new one, and does nothing when they are equal. The id 0
// means no tear-off. Without a manager the id is still kept.
void CQXVPToolbarMenuButton::SetTearOff(UINT uiBarID) {
    if (m_uiTearOffBarID == uiBarID)
        return;
    if (g_pTearOffMenuManager != nullptr) {
        g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
        g_pTearOffMenuManager->SetInUse(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}
