/*
 * Converts between blocks of global memory and C++ strings, in both directions. The readers keep
 * the block locked for the length of the call through a guard object, stay within its size and
 * return copies, so no result points into the block. The makers lay out the bytes first and pass
 * them to one helper, which allocates a block and fills it. That block belongs to the caller and
 * is null when the allocation failed.
 */
#include "platform/user/ClipboardExchange.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Clipboard.h"

#include <cstring>
#include <cwchar>

namespace platform::user {
namespace {

// The block's bytes while it is locked.
class Locked {
public:
    explicit Locked(HANDLE block)
        : m_block(block), m_bytes(static_cast<const char*>(GlobalLock(block))), m_size(GlobalSize(block)) {}
    ~Locked() {
        if (m_bytes != nullptr) {
            GlobalUnlock(m_block);
        }
    }
    // A copy would unlock the same block a second time when it is destroyed.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    const char* Bytes() const { return m_bytes; }
    // A block that could not be locked counts as empty, so a size check alone is enough to turn it
    // away.
    std::size_t Size() const { return m_bytes != nullptr ? m_size : 0; }

private:
    HANDLE m_block;
    const char* m_bytes;
    std::size_t m_size;
};

// The terminated names one after the other, up to the empty one that closes the list; a name the
// end cuts off is left out. Copied first, since the names need not be aligned for their type.
template <typename Char>
std::vector<std::basic_string<Char>> SplitNames(const char* bytes, std::size_t size) {
    // The division drops trailing bytes that do not make up a whole character.
    std::basic_string<Char> all(size / sizeof(Char), Char{});
    std::memcpy(all.data(), bytes, all.size() * sizeof(Char));
    std::vector<std::basic_string<Char>> names;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find(Char{}, at);
        // For "a\0b\0\0" the ends found are 1 and 3, giving "a" and "b"; at index 4 the end equals
        // the start, which is the empty name that closes the list.
        if (end == std::basic_string<Char>::npos || end == at) {
            break;
        }
        names.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

HGLOBAL BlockOf(const void* data, std::size_t size) {
    const HGLOBAL block = GlobalAlloc(GHND, size);
    if (block != nullptr) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    return block;
}

} // namespace

std::optional<std::wstring> TextOfBlock(HANDLE block) {
    const Locked locked(block);
    if (locked.Bytes() == nullptr) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const wchar_t*>(locked.Bytes());
    return std::wstring(text, wcsnlen(text, locked.Size() / sizeof(wchar_t)));
}

HGLOBAL TextBlock(const std::wstring& text) {
    return BlockOf(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::vector<std::wstring> FilesOfDrop(HANDLE block) {
    const Locked locked(block);
    std::vector<std::wstring> files;
    DROPFILES header{};
    if (locked.Size() < sizeof header) {
        return files;
    }
    std::memcpy(&header, locked.Bytes(), sizeof header);
    // This also keeps the subtraction below from wrapping around, as the offset comes from the
    // block itself.
    if (header.pFiles >= locked.Size()) {
        return files;
    }
    const char* names = locked.Bytes() + header.pFiles;
    const std::size_t size = locked.Size() - header.pFiles;
    if (header.fWide) {
        for (std::wstring& name : SplitNames<wchar_t>(names, size)) {
            files.push_back(std::move(name));
        }
    } else {
        for (const std::string& name : SplitNames<char>(names, size)) {
            files.push_back(text::Utf8ToWide(name));
        }
    }
    return files;
}

HGLOBAL DropBlock(const std::vector<std::wstring>& files) {
    std::wstring names;
    for (const std::wstring& file : files) {
        names += file;
        names.push_back(L'\0');
    }
    // The second terminator in a row closes the list: "a" and "b" become "a\0b\0\0".
    names.push_back(L'\0');
    std::vector<char> bytes(sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    const DROPFILES header{sizeof(DROPFILES), POINT{0, 0}, FALSE, TRUE};
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, names.data(), names.size() * sizeof(wchar_t));
    return BlockOf(bytes.data(), bytes.size());
}

} // namespace platform::user
