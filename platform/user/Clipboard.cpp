#include "platform/user/Clipboard.h"

#include "platform/base/TextCodec.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"
#include "platform/user/ClipboardExchange.h"
#include "platform/user/ClipboardStore.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::user {
namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

// The format each text format is converted from when only the other was set.
UINT TextCounterpart(UINT format) {
    return format == CF_TEXT ? CF_UNICODETEXT : format == CF_UNICODETEXT ? CF_TEXT : 0;
}

// A copy of a text block in the other text format, or null when the block holds nothing usable.
HGLOBAL ConvertText(UINT to, HANDLE from) {
    const SIZE_T size = GlobalSize(from);
    const void* source = GlobalLock(from);
    if (source == nullptr) {
        return nullptr;
    }
    HGLOBAL converted = nullptr;
    if (to == CF_UNICODETEXT) {
        const auto* text = static_cast<const char*>(source);
        const int length = static_cast<int>(strnlen(text, size));
        const int wide = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
        converted = GlobalAlloc(GHND, (static_cast<SIZE_T>(wide) + 1) * sizeof(wchar_t));
        if (converted != nullptr) {
            MultiByteToWideChar(CP_ACP, 0, text, length, static_cast<LPWSTR>(GlobalLock(converted)), wide);
            GlobalUnlock(converted);
        }
    } else {
        const auto* text = static_cast<const wchar_t*>(source);
        const int length = static_cast<int>(wcsnlen(text, size / sizeof(wchar_t)));
        const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
        converted = GlobalAlloc(GHND, static_cast<SIZE_T>(bytes) + 1);
        if (converted != nullptr) {
            WideCharToMultiByte(CP_ACP, 0, text, length, static_cast<LPSTR>(GlobalLock(converted)), bytes,
                                nullptr, nullptr);
            GlobalUnlock(converted);
        }
    }
    GlobalUnlock(from);
    return converted;
}

class Clipboard {
public:
    static Clipboard& Instance() {
        static Clipboard clipboard;
        return clipboard;
    }

    // The clipboard may still hold a bitmap when the program ends, which the drawing layer's table
    // frees. Statics end in the reverse order of their making, so that table is made first: a
    // clipboard format registered while statics are made would otherwise come before it.
    Clipboard() { GetStockObject(NULL_BRUSH); }

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

    // Lock held for all of these.
    bool IsOpenedByCaller() const {
        if (!m_open || m_openerThread != GetCurrentThreadId()) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return false;
        }
        return true;
    }

    bool Open(HWND hwnd) {
        if (m_open && (m_opener != hwnd || m_openerThread != GetCurrentThreadId())) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        m_open = true;
        m_opener = hwnd;
        m_openerThread = GetCurrentThreadId();
        return true;
    }

    // What the display's clipboard offers from now on, when the opener changed the clipboard.
    std::optional<display::ClipboardContent> Close() {
        m_open = false;
        m_opener = nullptr;
        m_openerThread = 0;
        if (!std::exchange(m_changed, false)) {
            return std::nullopt;
        }
        m_imported.reset();
        display::ClipboardContent content;
        if (HANDLE text = Data(CF_UNICODETEXT)) {
            content.text = TextOfBlock(text);
        }
        if (HANDLE drop = m_store->Find(CF_HDROP)) {
            content.files = FilesOfDrop(drop);
        }
        return content;
    }

    // Takes in what another program put on the display's clipboard, unless it was taken in
    // already or an opener is changing the clipboard now. Returns the owner that loses it.
    HWND Import(const display::ClipboardContent& content) {
        if (m_changed || m_imported == content) {
            return nullptr;
        }
        m_store->Clear();
        m_converted.Clear();
        if (content.text) {
            m_store->Put(CF_UNICODETEXT, TextBlock(*content.text));
        }
        if (!content.files.empty()) {
            m_store->Put(CF_HDROP, DropBlock(content.files));
        }
        m_imported = content;
        return std::exchange(m_owner, nullptr);
    }

    // Returns the owner that loses the clipboard.
    HWND Empty() {
        m_store->Clear();
        m_converted.Clear();
        m_changed = true;
        return std::exchange(m_owner, m_opener);
    }

    void Put(UINT format, HANDLE data) {
        m_store->Put(format, data);
        m_changed = true;
        // A conversion made from the text this replaces is stale.
        if (TextCounterpart(format) != 0) {
            m_converted.Clear();
        }
    }

    bool Available(UINT format) const {
        return format != 0 &&
               (m_store->Find(format) != nullptr ||
                (TextCounterpart(format) != 0 && m_store->Find(TextCounterpart(format)) != nullptr));
    }

    std::vector<UINT> Formats() const {
        std::vector<UINT> formats = m_store->Formats();
        for (const UINT format : {CF_TEXT, CF_UNICODETEXT}) {
            if (Available(format) && std::find(formats.begin(), formats.end(), format) == formats.end()) {
                formats.push_back(format);
            }
        }
        return formats;
    }

    HANDLE Data(UINT format) {
        if (HANDLE data = m_store->Find(format)) {
            return data;
        }
        if (HANDLE data = m_converted.Find(format)) {
            return data;
        }
        HANDLE source = TextCounterpart(format) != 0 ? m_store->Find(TextCounterpart(format)) : nullptr;
        HGLOBAL converted = source != nullptr ? ConvertText(format, source) : nullptr;
        if (converted != nullptr) {
            m_converted.Put(format, converted);
        }
        return converted;
    }

    HWND Owner() const { return m_owner; }
    HWND Opener() const { return m_open ? m_opener : nullptr; }

    UINT Register(const std::wstring& name) {
        std::wstring key = name;
        std::transform(key.begin(), key.end(), key.begin(), text::ToLower);
        const auto it =
            std::find_if(m_formatNames.begin(), m_formatNames.end(), [&](const std::wstring& known) {
                std::wstring lowered = known;
                std::transform(lowered.begin(), lowered.end(), lowered.begin(), text::ToLower);
                return lowered == key;
            });
        if (it != m_formatNames.end()) {
            return kFirstRegisteredFormat + static_cast<UINT>(it - m_formatNames.begin());
        }
        m_formatNames.push_back(name);
        return kFirstRegisteredFormat + static_cast<UINT>(m_formatNames.size() - 1);
    }

    const std::wstring* Name(UINT format) const {
        if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= m_formatNames.size()) {
            return nullptr;
        }
        return &m_formatNames[format - kFirstRegisteredFormat];
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<ClipboardStore> m_store = std::make_unique<MemoryClipboardStore>();
    MemoryClipboardStore m_converted; // text made from the other text format on request
    bool m_open = false;
    HWND m_opener = nullptr;
    DWORD m_openerThread = 0;
    HWND m_owner = nullptr;
    bool m_changed = false; // emptied or set since it was opened
    // What was last taken in from the display, so that the same content is not taken in again.
    std::optional<display::ClipboardContent> m_imported;
    std::vector<std::wstring> m_formatNames; // index + 0xC000 is the id
};

// Asks the display what other programs hold on its clipboard, and takes it in when it is news.
// The display is asked without the clipboard's lock, since it may wait for another program.
void ImportForeign() {
    const std::optional<display::ClipboardContent> foreign = display::Current().ForeignClipboard();
    if (!foreign) {
        return;
    }
    HWND loser = nullptr;
    {
        auto& clipboard = Clipboard::Instance();
        auto lock = clipboard.Lock();
        loser = clipboard.Import(*foreign);
    }
    if (loser != nullptr && IsWindow(loser)) {
        SendMessageW(loser, WM_DESTROYCLIPBOARD, 0, 0);
    }
}

} // namespace
} // namespace platform::user

using platform::user::Clipboard;
using platform::user::ImportForeign;

BOOL OpenClipboard(HWND hWndNewOwner) {
    if (hWndNewOwner != nullptr && !IsWindow(hWndNewOwner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    {
        auto& clipboard = Clipboard::Instance();
        auto lock = clipboard.Lock();
        if (!clipboard.Open(hWndNewOwner)) {
            return FALSE;
        }
    }
    ImportForeign();
    return TRUE;
}

BOOL CloseClipboard() {
    auto& clipboard = Clipboard::Instance();
    std::optional<platform::display::ClipboardContent> offer;
    {
        auto lock = clipboard.Lock();
        if (!clipboard.IsOpenedByCaller()) {
            return FALSE;
        }
        offer = clipboard.Close();
    }
    if (offer) {
        platform::display::Current().ClipboardOffered(*offer);
    }
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& clipboard = Clipboard::Instance();
    HWND previous = nullptr;
    {
        auto lock = clipboard.Lock();
        if (!clipboard.IsOpenedByCaller()) {
            return FALSE;
        }
        previous = clipboard.Empty();
    }
    // Sent without the lock: the old owner may look at the clipboard while it answers.
    if (previous != nullptr && IsWindow(previous)) {
        SendMessageW(previous, WM_DESTROYCLIPBOARD, 0, 0);
    }
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
    if (uFormat == 0 || hMem == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    if (!clipboard.IsOpenedByCaller()) {
        return nullptr;
    }
    clipboard.Put(uFormat, hMem);
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    if (!clipboard.IsOpenedByCaller()) {
        return nullptr;
    }
    return clipboard.Data(uFormat);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ImportForeign();
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    return clipboard.Available(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
    ImportForeign();
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    return static_cast<int>(clipboard.Formats().size());
}

UINT EnumClipboardFormats(UINT format) {
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    if (!clipboard.IsOpenedByCaller()) {
        return 0;
    }
    const std::vector<UINT> formats = clipboard.Formats();
    auto next = formats.begin();
    if (format != 0) {
        next = std::find(formats.begin(), formats.end(), format);
        if (next != formats.end()) {
            ++next;
        }
    }
    SetLastError(ERROR_SUCCESS);
    return next != formats.end() ? *next : 0;
}

UINT RegisterClipboardFormatW(LPCWSTR lpszFormat) {
    if (lpszFormat == nullptr || *lpszFormat == L'\0') {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    return clipboard.Register(lpszFormat);
}

int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount) {
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    const std::wstring* name = clipboard.Name(format);
    if (name == nullptr || lpszFormatName == nullptr || cchMaxCount <= 0) {
        SetLastError(name == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const size_t count = std::min(name->size(), static_cast<size_t>(cchMaxCount - 1));
    std::copy_n(name->begin(), count, lpszFormatName);
    lpszFormatName[count] = L'\0';
    return static_cast<int>(count);
}

HWND GetClipboardOwner() {
    auto& clipboard = Clipboard::Instance();
    HWND owner = nullptr;
    {
        auto lock = clipboard.Lock();
        owner = clipboard.Owner();
    }
    return owner != nullptr && IsWindow(owner) ? owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    auto& clipboard = Clipboard::Instance();
    auto lock = clipboard.Lock();
    return clipboard.Opener();
}
