/*
 * Turns what a desktop publishes about its density into one of the drawing scales. XSettingsDpi
 * walks a binary blob through a bounds-checked reader, while ResourceNumber and OverrideScale take
 * their numbers from text through one strict parser. Each yields none when its input is unusable.
 * ScaleOf then takes the first source that has a value, divides a dpi by 96 and snaps the result.
 */
#include "platform/display/ScreenDensity.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform::display {
namespace {

// Reads a settings blob, which states its own byte order; every read is checked against what is left.
class SettingsReader {
public:
    explicit SettingsReader(std::span<const unsigned char> blob) : m_blob(blob) {}

    bool Byte(std::uint8_t& value) {
        if (m_at + 1 > m_blob.size())
            return false;
        value = m_blob[m_at++];
        return true;
    }
    bool Card16(std::uint16_t& value) {
        std::uint32_t wide = 0;
        if (!Read(2, wide))
            return false;
        value = static_cast<std::uint16_t>(wide);
        return true;
    }
    bool Card32(std::uint32_t& value) { return Read(4, value); }
    bool Skip(std::size_t count) {
        // m_at never passes the end of the blob, so this subtraction cannot wrap, whereas m_at +
        // count could for a huge count.
        if (count > m_blob.size() - m_at)
            return false;
        m_at += count;
        return true;
    }
    bool Text(std::size_t length, std::string_view& text) {
        if (length > m_blob.size() - m_at)
            return false;
        text = {reinterpret_cast<const char*>(m_blob.data() + m_at), length};
        m_at += length;
        return true;
    }
    void SetMostSignificantFirst(bool msbFirst) { m_msbFirst = msbFirst; }

private:
    // Assembles the number in the blob's byte order: the bytes 00 01 give 1 with the most
    // significant first and 256 otherwise. A read that does not fit leaves both the position and
    // the value untouched.
    bool Read(std::size_t count, std::uint32_t& value) {
        if (count > m_blob.size() - m_at)
            return false;
        value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t byte = m_blob[m_at + i];
            value |= m_msbFirst ? byte << (8 * (count - 1 - i)) : byte << (8 * i);
        }
        m_at += count;
        return true;
    }

    std::span<const unsigned char> m_blob;
    std::size_t m_at = 0;
    bool m_msbFirst = false;
};

// Rounds up to a multiple of four: 7 becomes 8, and 8 stays 8.
std::size_t PaddedToFour(std::size_t length) {
    return (length + 3) & ~std::size_t{3};
}

std::optional<double> PositiveNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "96dpi" is refused. Writing !(value > 0) turns
    // away NaN along with zero and negatives; infinity needs its own check.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> XSettingsDpi(std::span<const unsigned char> blob) {
    enum : std::uint8_t { Integer = 0, String = 1, Color = 2 };
    SettingsReader reader(blob);
    std::uint8_t order = 0;
    std::uint32_t serial = 0, count = 0;
    if (!reader.Byte(order) || order > 1)
        return std::nullopt;
    // Has to come before the first read of more than one byte, since the serial, the count and the
    // entries all depend on it.
    reader.SetMostSignificantFirst(order == 1);
    if (!reader.Skip(3) || !reader.Card32(serial) || !reader.Card32(count))
        return std::nullopt;
    // The count is only an upper bound: an entry takes at least 8 bytes, so a count larger than
    // the blob can hold ends at a failed read.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t type = 0;
        std::uint16_t nameLength = 0;
        std::uint32_t lastChange = 0;
        std::string_view name;
        if (!reader.Byte(type) || !reader.Skip(1) || !reader.Card16(nameLength) ||
            !reader.Text(nameLength, name) || !reader.Skip(PaddedToFour(nameLength) - nameLength) ||
            !reader.Card32(lastChange))
            return std::nullopt;
        if (type == Integer) {
            std::uint32_t value = 0;
            if (!reader.Card32(value))
                return std::nullopt;
            // The value is in 1024ths of a dot per inch; -1 asks for the default.
            const auto dpi = static_cast<std::int32_t>(value);
            // A stored 122880 gives 120 dpi. The first integer entry of this name decides, even
            // when its value is not positive.
            if (name == "Xft/DPI")
                return dpi > 0 ? std::optional<double>(dpi / 1024.0) : std::nullopt;
        } else if (type == String) {
            std::uint32_t length = 0;
            if (!reader.Card32(length) || !reader.Skip(PaddedToFour(length)))
                return std::nullopt;
        } else if (type == Color) {
            if (!reader.Skip(8))
                return std::nullopt;
        } else {
            // The length of an unknown type's value is not known either, so the next entry cannot
            // be found.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Names must match exactly, apart from blanks before the colon. When the last matching line holds
// no valid number the result is none, even if an earlier one had a number.
std::optional<double> ResourceNumber(std::string_view resources, std::string_view wanted) {
    std::optional<double> number;
    while (!resources.empty()) {
        const std::size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view name = line.substr(0, colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        // The last of several lines wins, as it does when a database is merged.
        if (name == wanted)
            number = PositiveNumber(line.substr(colon + 1));
    }
    return number;
}

std::optional<double> ResourceDpi(std::string_view resources) {
    return ResourceNumber(resources, "Xft.dpi");
}

std::optional<double> OverrideScale(std::string_view text) {
    return PositiveNumber(text);
}

gdi::DeviceScale SnapScale(double scale) {
    static constexpr std::array<int, 7> kQuarters{4, 5, 6, 7, 8, 10, 12};
    const double quarters = scale * 4;
    int nearest = kQuarters.front();
    for (int candidate : kQuarters) {
        // The strict comparison keeps the lower candidate on a tie: 2.25 is 9 quarters, as near to
        // 8 as to 10, and gives 2.
        if (std::abs(candidate - quarters) < std::abs(nearest - quarters))
            nearest = candidate;
    }
    return gdi::DeviceScale::FromQuarters(nearest);
}

// A source that is present settles the scale, whatever the later ones say. A settings value of 120
// dpi gives 120 / 96 = 1.25, which is 5 quarters.
gdi::DeviceScale ScaleOf(const DensitySources& sources) {
    if (sources.overrideScale)
        return SnapScale(*sources.overrideScale);
    if (sources.settingsDpi)
        return SnapScale(*sources.settingsDpi / 96);
    if (sources.resourceDpi)
        return SnapScale(*sources.resourceDpi / 96);
    return {};
}

} // namespace platform::display
