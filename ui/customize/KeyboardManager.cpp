/*
 * Moves accelerator tables between the registry, the document templates and the default frame.
 * Loading decodes stored bytes into ACCEL entries, builds a table from them and swaps it in for
 * the live one; saving copies the live table back out to bytes. Loads, edits and resets meet in
 * ReplaceAcceleratorTable, where the old handle is destroyed and the new one changes owner. A
 * target is named by its template or, when that is null, by a frame. A target without a table is
 * passed over, so it does not gain keys here.
 */
#include "ui/customize/KeyboardManager.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/user/AcceleratorApi.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/frames/FrameHandlers.h"
#include "ui/frames/FrameImpl.h"
#include "ui/toolbars/ToolBar.h"

CQXVPKeyboardManager* g_pKeyboardManager = nullptr;

namespace {

constexpr wchar_t kKeyboardSection[] = L"QXVPKeyboardManager";
constexpr wchar_t kAcceleratorsValue[] = L"Accelerators";
constexpr size_t kEntryBytes = 6;

// Loading and saving both build the key name here, so the two agree: resource id 129 gives a key
// ending in "QXVKeyboard-129", and id 0 is the frame's.
CString TableKey(LPCTSTR lpszProfileName, UINT uiResId) {
    CString strKey;
    strKey.Format(L"%sQXVKeyboard-%d",
                  static_cast<LPCTSTR>(BuildRegistryPath(kKeyboardSection, lpszProfileName)),
                  static_cast<int>(uiResId));
    return strKey;
}

// The platform makes no table of no entries, so a table the user emptied holds this one entry of
// virtual key 0, which no key sends; it is never stored or shown.
constexpr ACCEL kNoKey{FVIRTKEY, 0, 0};

bool IsNoKey(const ACCEL& entry) {
    return entry.fVirt == kNoKey.fVirt && entry.key == kNoKey.key && entry.cmd == kNoKey.cmd;
}

// The caller owns the handle returned. With nSize 0 the pointer is not looked at, so an empty
// vector's data() will do. The placeholder is copied first because the call takes a pointer to
// entries that are not const.
HACCEL TableOf(const ACCEL* lpAccel, int nSize) {
    ACCEL noKey = kNoKey;
    return nSize > 0 ? ::CreateAcceleratorTableW(const_cast<ACCEL*>(lpAccel), nSize)
                     : ::CreateAcceleratorTableW(&noKey, 1);
}

} // namespace

CQXVPKeyboardManager::CQXVPKeyboardManager() : CQXVPWorkspaceManager(Slot::Keyboard) {
    g_pKeyboardManager = this;
}

CQXVPKeyboardManager::~CQXVPKeyboardManager() {
    // A manager made later has taken over the pointer, and the end of the earlier one must not
    // clear it.
    if (g_pKeyboardManager == this)
        g_pKeyboardManager = nullptr;
}

std::vector<CMultiDocTemplate*> CQXVPKeyboardManager::TemplatesWithKeys() {
    std::vector<CMultiDocTemplate*> templates = AfxGetMultiDocTemplates();
    std::erase_if(templates,
                  [](const CMultiDocTemplate* pTemplate) { return pTemplate->m_hAccelTable == nullptr; });
    return templates;
}

CFrameWnd* CQXVPKeyboardManager::DefaultFrameOf(CFrameWnd* pDefaultFrame) {
    return pDefaultFrame != nullptr ? pDefaultFrame : DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

std::vector<ACCEL> CQXVPKeyboardManager::GetEntries(HACCEL hAccel) {
    // Given no buffer, the call returns the number of entries, which sizes the vector for the copy
    // below. A null handle counts as 0 entries.
    const int nCount = hAccel != nullptr ? ::CopyAcceleratorTableW(hAccel, nullptr, 0) : 0;
    std::vector<ACCEL> entries(static_cast<size_t>(nCount > 0 ? nCount : 0));
    ::CopyAcceleratorTableW(hAccel, entries.data(), static_cast<int>(entries.size()));
    std::erase_if(entries, IsNoKey);
    return entries;
}

BOOL CQXVPKeyboardManager::LoadState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
    for (CMultiDocTemplate* pTemplate : TemplatesWithKeys()) {
        // No value at all keeps the table in use, whereas a value holding zero entries installs a
        // table without keys; the test is on the optional, not on the number of entries.
        if (const auto entries = LoadAcceleratorTable(lpszProfileName, pTemplate->GetResourceID()))
            SetAcceleratorEntries(pTemplate, entries->data(), static_cast<int>(entries->size()), nullptr);
    }
    if (CFrameWnd* pFrame = DefaultFrameOf(pDefaultFrame)) {
        if (const auto entries = LoadAcceleratorTable(lpszProfileName, 0))
            SetAcceleratorEntries(nullptr, entries->data(), static_cast<int>(entries->size()), pFrame);
    }
    return TRUE;
}

BOOL CQXVPKeyboardManager::SaveState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
    for (CMultiDocTemplate* pTemplate : TemplatesWithKeys())
        SaveAcceleratorTable(lpszProfileName, pTemplate->GetResourceID(), pTemplate->m_hAccelTable);
    // A frame without a table writes nothing. An empty value written for it would read back as a
    // table the user had emptied.
    if (CFrameWnd* pFrame = DefaultFrameOf(pDefaultFrame);
        pFrame != nullptr && pFrame->m_hAccelTable != nullptr)
        SaveAcceleratorTable(lpszProfileName, 0, pFrame->m_hAccelTable);
    return TRUE;
}

std::optional<std::vector<ACCEL>> CQXVPKeyboardManager::LoadAcceleratorTable(LPCTSTR lpszProfileName,
                                                                             UINT uiResId) const {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.Open(TableKey(lpszProfileName, uiResId)))
        return std::nullopt;
    const std::optional<std::vector<BYTE>> bytes = registry.Read(kAcceleratorsValue);
    // An empty value is a table the user emptied; bytes that are no whole number of entries are
    // damaged, and the table in use stays.
    if (!bytes || bytes->size() % kEntryBytes != 0)
        return std::nullopt;
    std::vector<ACCEL> entries;
    for (size_t at = 0; at < bytes->size(); at += kEntryBytes) {
        const BYTE* p = bytes->data() + at;
        // The bytes 09 00 74 00 2A 80 give flags 0x09 (FVIRTKEY and FCONTROL), key 0x0074 (F5) and
        // command 0x802A. The pad byte p[1] is not read.
        ACCEL entry{p[0], static_cast<WORD>(p[2] | (p[3] << 8)), static_cast<WORD>(p[4] | (p[5] << 8))};
        // The entry stays in the table with command 0 instead of being dropped, so the Keyboard
        // page still finds its key taken.
        if (!CQXVPToolBar::IsCommandPermitted(entry.cmd))
            entry.cmd = 0;
        entries.push_back(entry);
    }
    return entries;
}

BOOL CQXVPKeyboardManager::SaveAcceleratorTable(LPCTSTR lpszProfileName, UINT uiResId,
                                                HACCEL hAccelTable) const {
    std::vector<BYTE> bytes;
    // The mirror of the decoding in LoadAcceleratorTable; the two must change together. GetEntries
    // has already dropped the placeholder, so a table without keys yields no bytes.
    for (const ACCEL& entry : GetEntries(hAccelTable)) {
        bytes.insert(bytes.end(),
                     {entry.fVirt, 0, static_cast<BYTE>(entry.key & 0xFF), static_cast<BYTE>(entry.key >> 8),
                      static_cast<BYTE>(entry.cmd & 0xFF), static_cast<BYTE>(entry.cmd >> 8)});
    }
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
    return registry.CreateKey(TableKey(lpszProfileName, uiResId)) &&
           registry.Write(kAcceleratorsValue, bytes.data(), static_cast<UINT>(bytes.size()));
}

// On TRUE the target owns hAccelNew and the old handle is gone. On FALSE hAccelNew still belongs
// to the caller, who has to destroy it.
BOOL CQXVPKeyboardManager::ReplaceAcceleratorTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew,
                                                   CFrameWnd* pDefaultFrame) {
    if (pTemplate != nullptr) {
        const HACCEL hAccelOld = pTemplate->m_hAccelTable;
        if (hAccelOld == nullptr)
            return FALSE;
        // The old handle is destroyed after the walk below, once the frames found through the
        // documents' views have let go of it.
        pTemplate->m_hAccelTable = hAccelNew;
        // The documents' frames carry the template's table as their own.
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;) {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            for (POSITION posView = pDoc->GetFirstViewPosition(); posView != nullptr;) {
                CFrameWnd* pFrame = pDoc->GetNextView(posView)->GetParentFrame();
                // A frame with a different table keeps it. A frame reached through a second view
                // no longer matches and is passed over.
                if (pFrame != nullptr && pFrame->m_hAccelTable == hAccelOld)
                    pFrame->m_hAccelTable = hAccelNew;
            }
        }
        ::DestroyAcceleratorTable(hAccelOld);
        return TRUE;
    }
    CFrameWnd* pFrame = DefaultFrameOf(pDefaultFrame);
    if (pFrame == nullptr || pFrame->m_hAccelTable == nullptr)
        return FALSE;
    ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
    pFrame->m_hAccelTable = hAccelNew;
    return TRUE;
}

BOOL CQXVPKeyboardManager::SetAcceleratorEntries(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel,
                                                 int nSize, CFrameWnd* pDefaultFrame) {
    const HACCEL hAccelNew = TableOf(lpAccel, nSize);
    if (hAccelNew == nullptr)
        return FALSE;
    // The target refused the table, so it is still ours to free.
    if (!ReplaceAcceleratorTable(pTemplate, hAccelNew, pDefaultFrame)) {
        ::DestroyAcceleratorTable(hAccelNew);
        return FALSE;
    }
    return TRUE;
}

void CQXVPKeyboardManager::ResetAllAccelerators() {
    for (CMultiDocTemplate* pTemplate : TemplatesWithKeys()) {
        // A template whose id has no accelerator resource gets null here and keeps its present
        // keys.
        const HACCEL hAccel = ::LoadAcceleratorsW(
            AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(pTemplate->GetResourceID())));
        if (hAccel != nullptr && !ReplaceAcceleratorTable(pTemplate, hAccel, nullptr))
            ::DestroyAcceleratorTable(hAccel);
    }
    // The framework's frames know the resource they were loaded from; a plain frame keeps its keys.
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    // A null main window, or one that is no frame, comes through both casts as null, so testing
    // pHandlers also guards the use of pFrame.
    auto* pHandlers = dynamic_cast<CQXVPFrameHandlers*>(pFrame);
    if (pHandlers == nullptr || pFrame->m_hAccelTable == nullptr)
        return;
    const UINT uiResId = pHandlers->GetFrameImpl().GetStateId();
    const HACCEL hAccel =
        ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(uiResId)));
    if (hAccel != nullptr && !ReplaceAcceleratorTable(nullptr, hAccel, pFrame))
        ::DestroyAcceleratorTable(hAccel);
}
