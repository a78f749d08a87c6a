/*
 * Maps file names to an index that is valid in both a small and a large image list. GetIconIndex
 * reduces the name to a key and asks the shell only when that key is new; the result is remembered
 * by key and by the shell's type name. Create has to run first, since it makes the lists and fills
 * the two fixed entries.
 */
#include "app/ShellList.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/shell/ShellApi.h"

#include <utility>
#include <vector>

namespace {

constexpr int kGrowBy = 1000;
constexpr LPCWSTR kShellLibrary = L"shell32.dll";
constexpr int kShellUnknownIcon = 0;
constexpr int kShellFolderIcon = 3;

// The themes' icons have soft edges; a list of 32-bit images keeps them where a masked device
// bitmap would cut them ragged.
constexpr UINT kListFlags = ILC_COLOR32 | ILC_MASK;

// "Report.TXT" gives ".txt", "a.tar.gz" gives ".gz" and "Makefile" gives "makefile".
CString TypeKey(const CString& strFileName) {
    const int dot = strFileName.ReverseFind(L'.');
    CString key = dot >= 0 ? strFileName.Mid(dot) : strFileName;
    key.MakeLower();
    return key;
}

// Stands in for an icon the desktop's theme has no picture for: every pixel see-through.
HICON BlankIcon(int size) {
    // One bit per pixel: 16 x 16 / 8 = 32 bytes, 32 x 32 / 8 = 128. Set bits in the mask mean
    // see-through.
    const std::vector<BYTE> maskBits(static_cast<size_t>(size) * size / 8, 0xFF);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, maskBits.data());
    HBITMAP color = ::CreateBitmap(size, size, 1, 32, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    // The system copies both bitmaps into the icon, so they are deleted here whether or not it was
    // made.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(color);
    return icon;
}

// Appends the icon, or a blank one in its place, so that the keys and the lists stay in step.
void AppendIcon(CImageList& list, HICON hIcon, int size) {
    // Index -1 makes Replace append instead of overwriting an image.
    if (hIcon != nullptr && list.Replace(-1, hIcon) >= 0)
        return;
    HICON blank = BlankIcon(size);
    list.Replace(-1, blank);
    ::DestroyIcon(blank);
}

BOOL MakeList(CImageList& list, int size) {
    list.DeleteImageList();
    return list.Create(size, size, kListFlags, 1, kGrowBy);
}

} // namespace

CShellList::~CShellList() {
    // Detaching must happen here, because the members' own destructors run next and would destroy
    // lists that others still use.
    if (m_bSharedLists) {
        m_smallList.Detach();
        m_largeList.Detach();
    }
}

BOOL CShellList::Create() {
    if (!MakeList(m_smallList, 16) || !MakeList(m_largeList, 32))
        return FALSE;
    m_keys.RemoveAll();
    m_keyEntries.clear();
    m_typeEntries.clear();
    // The order matters: on the emptied lists "*" becomes entry 0 and "." entry 1, the values of
    // kUnknownType and kFolder.
    for (const auto& [key, index] : {std::pair{L"*", kShellUnknownIcon}, std::pair{L".", kShellFolderIcon}}) {
        HICON hLarge = nullptr;
        HICON hSmall = nullptr;
        ::ExtractIconExW(kShellLibrary, index, &hLarge, &hSmall, 1);
        AddIconPair(hSmall, hLarge, key);
        for (HICON icon : {hSmall, hLarge})
            if (icon != nullptr)
                ::DestroyIcon(icon);
    }
    return TRUE;
}

int CShellList::FindKey(const CString& strKey) const {
    CString lowered = strKey;
    lowered.MakeLower();
    const auto found = m_keyEntries.find(lowered.GetString());
    return found != m_keyEntries.end() ? found->second : -1;
}

int CShellList::GetIconIndex(const CString& strFileName) {
    const CString key = TypeKey(strFileName);
    if (const int found = FindKey(key); found >= 0)
        return found;
    // SHGFI_USEFILEATTRIBUTES makes the shell judge by the key alone, so no such file has to
    // exist.
    SHFILEINFOW small{};
    ::SHGetFileInfoW(key.GetString(), FILE_ATTRIBUTE_NORMAL, &small, sizeof(small),
                     SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME | SHGFI_SMALLICON);
    // Stays in force when the shell returns no small icon, so the key is remembered with entry 0
    // and not asked for again.
    int index = kUnknownType;
    if (small.hIcon != nullptr) {
        const auto type = m_typeEntries.find(small.szTypeName);
        if (type != m_typeEntries.end()) {
            index = type->second;
        } else {
            SHFILEINFOW large{};
            ::SHGetFileInfoW(key.GetString(), FILE_ATTRIBUTE_NORMAL, &large, sizeof(large),
                             SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_LARGEICON);
            // Either source hands over an icon this function owns, hence the single DestroyIcon
            // below.
            HICON hLarge = large.hIcon != nullptr ? large.hIcon : m_largeList.ExtractIcon(kUnknownType);
            index = AddIconPair(small.hIcon, hLarge, key);
            m_typeEntries.emplace(small.szTypeName, index);
            if (hLarge != nullptr)
                ::DestroyIcon(hLarge);
        }
        ::DestroyIcon(small.hIcon);
    }
    // Needed for keys that share an entry; after AddIconPair the key is already present and
    // emplace changes nothing.
    m_keyEntries.emplace(key.GetString(), index);
    return index;
}

int CShellList::AddIconPair(HICON hSmall, HICON hLarge, const CString& strKey) {
    AppendIcon(m_smallList, hSmall, 16);
    AppendIcon(m_largeList, hLarge, 32);
    // Both lists and m_keys grow by one in each call, which is what lets one index serve all
    // three.
    const int index = static_cast<int>(m_keys.Add(strKey));
    CString lowered = strKey;
    lowered.MakeLower();
    m_keyEntries.emplace(lowered.GetString(), index);
    return index;
}
