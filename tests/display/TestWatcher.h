#pragma once
// A status-item watcher of the test's own on a session bus: it owns org.kde.StatusNotifierWatcher,
// records the items that register with it and the signals they send, and calls them as a host
// would. It handles its connection only while the test asks it something, on the test's thread;
// every wait is bounded.

#include "platform/display/SessionBus.h"

#include <dbus/dbus.h>
#include <string>
#include <vector>

namespace displaytest {

class TestWatcher {
public:
    explicit TestWatcher(const std::string& address);
    // Its connection closes, and the watcher's name goes with it.
    ~TestWatcher();
    TestWatcher(const TestWatcher&) = delete;
    TestWatcher& operator=(const TestWatcher&) = delete;

    // Empty when it runs; else what failed.
    const std::string& Failure() const { return m_failure; }

    // The bus name of the next item that registers, within 10 s; empty when none does.
    std::string NextRegistration();
    // The next signal of the item interface, within 10 s; empty when none comes.
    std::string NextItemSignal();
    // Whether the name has no owner, or loses it within 10 s.
    bool NameGone(const std::string& name);

    // A call of the method on the item's object, for the caller to add arguments to.
    static platform::display::DBusMessagePtr ItemCall(const std::string& item, const char* interface,
                                                      const char* method);
    // The call's answer within 10 s; null when the call failed, with the reason in `error`.
    platform::display::DBusMessagePtr Call(DBusMessage* call, std::string* error);
    // The item's properties, as org.freedesktop.DBus.Properties.Get and GetAll answer them.
    platform::display::DBusMessagePtr GetProperty(const std::string& item, const char* name,
                                                  std::string* error);
    platform::display::DBusMessagePtr GetAllProperties(const std::string& item, std::string* error);

private:
    // Handles what arrives until the list has grown past `seen`, at most 10 s.
    bool PumpUntilMore(const std::vector<std::string>& list, std::size_t seen);
    static DBusHandlerResult Filter(::DBusConnection* connection, DBusMessage* message, void* watcher);

    ::DBusConnection* m_connection = nullptr;
    std::string m_failure;
    std::vector<std::string> m_registered;
    std::size_t m_registeredRead = 0;
    std::vector<std::string> m_signals;
    std::size_t m_signalsRead = 0;
    std::vector<std::string> m_gone; // names whose owner left
};

} // namespace displaytest
