#pragma once
// The test's hands on an X server's keyboard: keys pressed and released through the XTest
// extension as a keyboard presses them, layouts loaded with setxkbmap, the active group locked as
// a layout switch locks it. Keys are named by their X keycodes, which on the server's evdev rules
// are the kernel's key codes plus 8, whatever the layout.

#include <chrono>
#include <initializer_list>
#include <string>

struct _XDisplay;

namespace displaytest {

namespace keycode {
constexpr unsigned kEscape = 9, kDigit1 = 10, kE = 26, kReturn = 36, kControl = 37, kA = 38, kSemicolon = 47,
                   kApostrophe = 48, kShift = 50, kC = 54, kN = 57, kI = 31, kSpace = 65, kF = 41;
} // namespace keycode

class X11Typist {
public:
    X11Typist(_XDisplay* probe, std::string serverName);

    // Empty when the server has XTest and setxkbmap is installed; else what is missing.
    const std::string& Failure() const { return m_failure; }

    // Holds the keys down in order, presses and releases the key, and lets the held ones go.
    void Type(unsigned key, std::initializer_list<unsigned> held = {});
    // Loads the layouts (XKB names, comma-separated: "us,ru") and their variants ("intl"); true
    // when setxkbmap did so.
    bool SetLayout(const std::string& layouts, const std::string& variants = "");
    // Makes the group (0 for the first layout) the active one.
    void LockGroup(unsigned group);

private:
    void Key(unsigned key, bool press);

    _XDisplay* m_probe;
    std::string m_serverName;
    using FakeKey = int (*)(_XDisplay*, unsigned, int, unsigned long);
    FakeKey m_fakeKey = nullptr;
    std::string m_failure;
};

} // namespace displaytest
