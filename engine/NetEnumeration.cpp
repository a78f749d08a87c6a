#include "engine/NetEnumeration.h"

#include "platform/base/WinError.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr DWORD kFirstBufferBytes = 16384;
constexpr DWORD kAsManyAsFit = 0xFFFFFFFF;

// NETRESOURCEW records and the texts behind them, aligned for the records.
class EnumBuffer {
public:
    EnumBuffer() { Resize(kFirstBufferBytes); }
    void Resize(DWORD bytes) {
        m_words.assign((bytes + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);
    }
    void Clear() { std::fill(m_words.begin(), m_words.end(), 0); }
    DWORD Bytes() const { return static_cast<DWORD>(m_words.size() * sizeof(std::uint64_t)); }
    void* Data() { return m_words.data(); }
    const NETRESOURCEW& Entry(DWORD index) const {
        return reinterpret_cast<const NETRESOURCEW*>(m_words.data())[index];
    }

private:
    std::vector<std::uint64_t> m_words;
};

} // namespace

bool ForEachNetResource(LPNETRESOURCEW container, const std::function<bool(const NETRESOURCEW&)>& onEntry) {
    HANDLE enumeration = nullptr;
    if (WNetOpenEnumW(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, container, &enumeration) != NO_ERROR)
        return false;
    EnumBuffer buffer;
    // The first call takes as many entries as fit, each later one at most as many as the last.
    DWORD asked = kAsManyAsFit;
    for (bool goOn = true; goOn;) {
        buffer.Clear();
        DWORD count = asked;
        DWORD bytes = buffer.Bytes();
        const DWORD status = WNetEnumResourceW(enumeration, &count, buffer.Data(), &bytes);
        if (status == ERROR_MORE_DATA && bytes > buffer.Bytes()) {
            buffer.Resize(bytes); // an entry larger than the buffer: make room and ask again
            continue;
        }
        if (status != NO_ERROR)
            break;
        for (DWORD i = 0; i < count && goOn; ++i)
            goOn = onEntry(buffer.Entry(i));
        asked = count;
    }
    WNetCloseEnum(enumeration);
    return true;
}

} // namespace engine
