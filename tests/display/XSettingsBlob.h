#pragma once
// What a desktop's settings manager publishes (the _XSETTINGS_SETTINGS property of the window that
// owns the screen's XSETTINGS selection), written by tests that stand in for one.

#include <cstdint>
#include <string>
#include <vector>

namespace displaytest {

// A settings manager's blob: each setting a name and an integer, a string or a colour.
struct Setting {
    std::string name;
    enum { Integer, String, Color } type = Integer;
    std::int32_t integer = 0;
    std::string text;
};

class Blob {
public:
    explicit Blob(bool msbFirst) : m_msbFirst(msbFirst) {}

    std::vector<unsigned char> Of(const std::vector<Setting>& settings) {
        m_bytes = {static_cast<unsigned char>(m_msbFirst ? 1 : 0), 0, 0, 0};
        Card(4, 7); // serial
        Card(4, static_cast<std::uint32_t>(settings.size()));
        for (const Setting& setting : settings) {
            m_bytes.push_back(static_cast<unsigned char>(setting.type));
            m_bytes.push_back(0);
            Card(2, static_cast<std::uint32_t>(setting.name.size()));
            Padded(setting.name);
            Card(4, 1); // last change
            if (setting.type == Setting::Integer) {
                Card(4, static_cast<std::uint32_t>(setting.integer));
            } else if (setting.type == Setting::String) {
                Card(4, static_cast<std::uint32_t>(setting.text.size()));
                Padded(setting.text);
            } else {
                for (int channel = 0; channel < 4; ++channel)
                    Card(2, 0xFFFF);
            }
        }
        return m_bytes;
    }

private:
    void Card(int bytes, std::uint32_t value) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (m_msbFirst ? bytes - 1 - i : i);
            m_bytes.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    void Padded(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }

    bool m_msbFirst;
    std::vector<unsigned char> m_bytes;
};

} // namespace displaytest
