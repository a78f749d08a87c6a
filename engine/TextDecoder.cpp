#include "engine/TextDecoder.h"

#include "platform/base/TextCodec.h"

namespace engine {

namespace {

// How many bytes a UTF-8 sequence starting with lead claims; 1 for anything else.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// The length of the part of data that ends on a character boundary, judged from its last bytes.
std::size_t Utf8WholeCharacters(std::string_view data) {
    const std::size_t lookBack = data.size() < 3 ? data.size() : 3;
    for (std::size_t back = 1; back <= lookBack; ++back) {
        const auto byte = static_cast<unsigned char>(data[data.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead lies further back
        return Utf8SequenceLength(byte) > back ? data.size() - back : data.size();
    }
    return data.size();
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

std::wstring TextDecoder::Decode(std::string_view bytes, bool last) {
    std::string data = std::move(m_pending);
    data.append(bytes);
    m_pending.clear();
    if (m_encoding == Encoding::Utf8) {
        const std::size_t whole = last ? data.size() : Utf8WholeCharacters(data);
        m_pending.assign(data, whole);
        data.resize(whole);
        return platform::text::Utf8ToWide(data);
    }
    std::u16string units(data.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(data[2 * i]) |
                                         (static_cast<unsigned char>(data[2 * i + 1]) << 8));
    }
    if (!last) {
        // An odd byte, and the first half of a surrogate pair, wait for what completes them.
        std::size_t keep = data.size() % 2;
        if (!units.empty() && IsHighSurrogate(units.back())) {
            units.pop_back();
            keep += 2;
        }
        m_pending.assign(data, data.size() - keep);
    }
    return platform::text::Utf16ToWide(units);
}

} // namespace engine
