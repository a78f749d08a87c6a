/*
 * Answers the WNet and NetShareEnum calls from whichever provider is installed, and turns its
 * vectors of wide strings into the flat buffers those calls promise. WNetOpenEnumW asks the
 * provider for the whole list of children and keeps it behind a handle; WNetEnumResourceW then
 * hands it out in runs without going back to the provider, until WNetCloseEnum. NetShareEnum keeps
 * nothing between calls: it lists the shares afresh and uses the caller's resume handle as an
 * index into that list. In both kinds of buffer the records grow from the front while a TextPacker
 * fills in texts from the end, so the size sums must match exactly what is packed.
 */
#include "platform/net/Net.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Handles.h"
#include "platform/net/NetworkProvider.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::net {
namespace {

constexpr DWORD ERROR_INVALID_LEVEL = 124;

// Guards only the pointer below, not the provider's own calls, which run after the lock is
// released.
std::mutex g_providerLock;
std::shared_ptr<NetworkProvider> g_provider;

// The state behind an enumeration handle: the children as the provider gave them at open, and how
// far the caller has read.
class EnumObject : public kernel::KernelObject {
public:
    explicit EnumObject(std::vector<NetResource> entries) : entries(std::move(entries)) {}
    bool ClosesWithCloseHandle() const override { return false; }

    // Held for the whole of WNetEnumResourceW, so that two threads reading one handle get separate
    // runs of entries.
    std::mutex lock;
    std::vector<NetResource> entries;
    // Index of the first entry not yet handed out; equal to entries.size() once the list is used
    // up.
    size_t next = 0;
};

// Counts the terminator, and must agree with TextPacker::Put: an empty text takes no room because
// Put stores a null pointer for it. With a 4-byte wchar_t, "abc" takes (3 + 1) * 4 = 16 bytes.
size_t TextBytes(const std::wstring& text) {
    return text.empty() ? 0 : (text.size() + 1) * sizeof(wchar_t);
}

size_t EntryBytes(const NetResource& r) {
    return sizeof(NETRESOURCEW) + TextBytes(r.localName) + TextBytes(r.remoteName) + TextBytes(r.comment) +
           TextBytes(r.provider);
}

// Texts are packed from the end of the caller's buffer downwards, behind the records.
class TextPacker {
public:
    // Takes the address just past the last usable byte. There is no bounds check, so the caller
    // must have summed TextBytes for the texts it will put.
    explicit TextPacker(BYTE* end) : m_end(end) {}
    LPWSTR Put(const std::wstring& text) {
        if (text.empty())
            return nullptr;
        m_end -= TextBytes(text);
        std::memcpy(m_end, text.c_str(), TextBytes(text));
        return reinterpret_cast<LPWSTR>(m_end);
    }

private:
    BYTE* m_end;
};

// Copies the caller's texts, so the container no longer depends on the caller's memory; null
// pointers become empty strings.
NetResource FromCaller(const NETRESOURCEW& r) {
    auto text = [](LPCWSTR s) { return s ? std::wstring(s) : std::wstring(); };
    return NetResource{r.dwScope,           r.dwType,
                       r.dwDisplayType,     r.dwUsage,
                       text(r.lpLocalName), text(r.lpRemoteName),
                       text(r.lpComment),   text(r.lpProvider)};
}

// Strips however many leading backslashes there are: "\\name" and "name" both give "name". Null,
// or nothing but backslashes, gives an empty name.
std::wstring ServerName(LPCWSTR servername) {
    std::wstring name = servername ? servername : L"";
    const size_t start = name.find_first_not_of(L'\\');
    return start == std::wstring::npos ? std::wstring() : name.substr(start);
}

// Specialised for the levels served, without a general body. A new level needs a specialisation
// here and a Fill overload that puts the same texts.
template <typename Info> size_t ShareBytes(const ShareInfo& share);
template <> size_t ShareBytes<SHARE_INFO_0>(const ShareInfo& share) {
    return sizeof(SHARE_INFO_0) + TextBytes(share.name);
}
template <> size_t ShareBytes<SHARE_INFO_1>(const ShareInfo& share) {
    return sizeof(SHARE_INFO_1) + TextBytes(share.name) + TextBytes(share.remark);
}

void Fill(SHARE_INFO_0& out, const ShareInfo& share, TextPacker& texts) {
    out.shi0_netname = texts.Put(share.name);
}
void Fill(SHARE_INFO_1& out, const ShareInfo& share, TextPacker& texts) {
    out.shi1_netname = texts.Put(share.name);
    out.shi1_type = share.type;
    out.shi1_remark = texts.Put(share.remark);
}

// Packs shares [first, first + count) as one block: records, then their texts.
template <typename Info> LPBYTE PackShares(const std::vector<ShareInfo>& shares, size_t first, size_t count) {
    size_t bytes = 0;
    for (size_t i = first; i < first + count; ++i)
        bytes += ShareBytes<Info>(shares[i]);
    // One allocation holds records and texts, so a single delete[] in NetApiBufferFree releases it
    // all.
    auto* block = new BYTE[bytes];
    auto* records = reinterpret_cast<Info*>(block);
    TextPacker texts(block + bytes);
    for (size_t i = 0; i < count; ++i)
        Fill(records[i], shares[first + i], texts);
    return block;
}

template <typename Info>
NET_API_STATUS EnumShares(const std::vector<ShareInfo>& shares, LPBYTE* bufptr, DWORD prefmaxlen,
                          LPDWORD entriesread, LPDWORD totalentries, LPDWORD resume_handle) {
    // A resume index at or past the end starts again from the first share.
    const size_t first = resume_handle && *resume_handle < shares.size() ? *resume_handle : 0;
    size_t count = 0;
    size_t bytes = 0;
    // Parts are only possible when the caller can say where to go on.
    const bool inParts = resume_handle && prefmaxlen != MAX_PREFERRED_LENGTH;
    while (first + count < shares.size()) {
        bytes += ShareBytes<Info>(shares[first + count]);
        // The first share is taken even when it alone exceeds prefmaxlen, so every part makes
        // progress. With three shares of 40 bytes and a limit of 100, the first call returns two
        // (120 would be too much) and the next returns the last.
        if (inParts && count > 0 && bytes > prefmaxlen)
            break;
        ++count;
    }
    *bufptr = count ? PackShares<Info>(shares, first, count) : nullptr;
    *entriesread = static_cast<DWORD>(count);
    // Counts what is left from the resume point, including the shares returned now: 3 and then 1
    // in that example.
    if (totalentries)
        *totalentries = static_cast<DWORD>(shares.size() - first);
    const bool more = first + count < shares.size();
    // Zero after the last part, which is also the value that starts a new listing.
    if (resume_handle)
        *resume_handle = more ? static_cast<DWORD>(first + count) : 0;
    return more ? static_cast<NET_API_STATUS>(ERROR_MORE_DATA) : NERR_Success;
}

} // namespace

// Replacing the provider doesn't end the old one under a running call, since callers work on their
// own shared_ptr copy.
void SetNetworkProvider(std::shared_ptr<NetworkProvider> provider) {
    std::lock_guard guard(g_providerLock);
    g_provider = std::move(provider);
}

std::shared_ptr<NetworkProvider> InstalledNetworkProvider() {
    std::lock_guard guard(g_providerLock);
    return g_provider;
}

} // namespace platform::net

using platform::net::EnumObject;
using platform::net::InstalledNetworkProvider;

DWORD WNetOpenEnumW(DWORD dwScope, DWORD, DWORD, LPNETRESOURCEW lpNetResource, HANDLE* lphEnum) {
    if (!lphEnum)
        return ERROR_INVALID_PARAMETER;
    if (dwScope != RESOURCE_GLOBALNET)
        return ERROR_NOT_SUPPORTED;
    const auto provider = InstalledNetworkProvider();
    if (!provider)
        return ERROR_NO_NETWORK;
    std::vector<platform::net::NetResource> children;
    platform::net::NetResource container;
    if (lpNetResource)
        container = platform::net::FromCaller(*lpNetResource);
    // The provider does its work here, so its failures are reported at open and no handle is made.
    if (const DWORD error = provider->Enumerate(lpNetResource ? &container : nullptr, children))
        return error;
    *lphEnum = platform::kernel::HandleTable::Insert(std::make_shared<EnumObject>(std::move(children)));
    return NO_ERROR;
}

DWORD WNetAddConnection2W(LPNETRESOURCEW lpNetResource, LPCWSTR lpPassword, LPCWSTR lpUserName, DWORD) {
    if (!lpNetResource || !lpNetResource->lpRemoteName)
        return ERROR_INVALID_PARAMETER;
    if (lpNetResource->dwType != RESOURCETYPE_DISK && lpNetResource->dwType != RESOURCETYPE_ANY)
        return ERROR_BAD_NET_NAME;
    // An empty local name counts as none.
    if (lpNetResource->lpLocalName && *lpNetResource->lpLocalName)
        return ERROR_BAD_DEVICE;
    const auto provider = InstalledNetworkProvider();
    if (!provider)
        return ERROR_NO_NETWORK;
    std::wstring user = lpUserName ? lpUserName : L"";
    const std::wstring password = lpPassword ? lpPassword : L"";
    // A password without a user goes with the user's own name.
    if (user.empty() && !password.empty())
        if (const char* name = std::getenv("USER"))
            user = platform::text::Utf8ToWide(
                std::string_view(name).substr(0, std::string_view(name).find('%')));
    // The name taken from USER ends before its first '%', so "ann%x" gives "ann". If there is
    // still no user, the password is dropped too, as an empty user stands for the user's own
    // credentials.
    return provider->AddConnection(lpNetResource->lpRemoteName, user, user.empty() ? L"" : password);
}

DWORD WNetEnumResourceW(HANDLE hEnum, LPDWORD lpcCount, LPVOID lpBuffer, LPDWORD lpBufferSize) {
    const auto enumeration = platform::kernel::HandleTable::LookupAs<EnumObject>(hEnum);
    if (!enumeration)
        return ERROR_INVALID_HANDLE;
    // A null buffer is accepted with size 0, which lets a caller ask for the size the next entry
    // needs.
    if (!lpcCount || !lpBufferSize || (!lpBuffer && *lpBufferSize))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(enumeration->lock);
    const auto& entries = enumeration->entries;
    if (enumeration->next >= entries.size())
        return ERROR_NO_MORE_ITEMS;
    // The -1 that asks for all that fit is the largest DWORD, so it needs no case of its own.
    const DWORD wanted = *lpcCount;
    size_t count = 0;
    size_t bytes = 0;
    while (enumeration->next + count < entries.size() && count < wanted) {
        const size_t more = platform::net::EntryBytes(entries[enumeration->next + count]);
        // Stops at the first entry that doesn't fit, even if a later one would, to keep the order
        // and let next stay a single index.
        if (bytes + more > *lpBufferSize)
            break;
        bytes += more;
        ++count;
    }
    // The position stays put, so a retry with a buffer of the reported size gets this same entry.
    if (count == 0) {
        *lpBufferSize = static_cast<DWORD>(platform::net::EntryBytes(entries[enumeration->next]));
        return ERROR_MORE_DATA;
    }
    auto* records = static_cast<NETRESOURCEW*>(lpBuffer);
    // Rounds the end down to a whole number of wchar_t so that texts packed from there stay
    // aligned: with 4-byte characters, 1002 bytes become 1000. The entries still fit, because
    // their sizes are multiples of wchar_t as well.
    platform::net::TextPacker texts(static_cast<BYTE*>(lpBuffer) +
                                    (*lpBufferSize / sizeof(wchar_t)) * sizeof(wchar_t));
    for (size_t i = 0; i < count; ++i) {
        const auto& entry = entries[enumeration->next + i];
        records[i] = NETRESOURCEW{entry.scope,
                                  entry.type,
                                  entry.displayType,
                                  entry.usage,
                                  texts.Put(entry.localName),
                                  texts.Put(entry.remoteName),
                                  texts.Put(entry.comment),
                                  texts.Put(entry.provider)};
    }
    // Moves on only once the records are written, past exactly the entries returned.
    enumeration->next += count;
    *lpcCount = static_cast<DWORD>(count);
    return NO_ERROR;
}

DWORD WNetCloseEnum(HANDLE hEnum) {
    return platform::kernel::HandleTable::CloseAs<EnumObject>(hEnum) ? NO_ERROR : ERROR_INVALID_HANDLE;
}

NET_API_STATUS NetShareEnum(LPWSTR servername, DWORD level, LPBYTE* bufptr, DWORD prefmaxlen,
                            LPDWORD entriesread, LPDWORD totalentries, LPDWORD resume_handle) {
    // Past this check both outputs are cleared first, so a caller that frees the buffer after a
    // later failure passes null.
    if (!bufptr || !entriesread)
        return ERROR_INVALID_PARAMETER;
    *bufptr = nullptr;
    *entriesread = 0;
    if (level > 1)
        return platform::net::ERROR_INVALID_LEVEL;
    const auto provider = InstalledNetworkProvider();
    if (!provider)
        return ERROR_NO_NETWORK;
    std::vector<platform::net::ShareInfo> shares;
    if (const DWORD error = provider->ListShares(platform::net::ServerName(servername), shares))
        return error;
    return level == 0 ? platform::net::EnumShares<SHARE_INFO_0>(shares, bufptr, prefmaxlen, entriesread,
                                                                totalentries, resume_handle)
                      : platform::net::EnumShares<SHARE_INFO_1>(shares, bufptr, prefmaxlen, entriesread,
                                                                totalentries, resume_handle);
}

NET_API_STATUS NetApiBufferFree(LPVOID Buffer) {
    // Must match the new BYTE[] in PackShares. Null is fine, and is what an empty listing returns.
    delete[] static_cast<BYTE*>(Buffer);
    return NERR_Success;
}
