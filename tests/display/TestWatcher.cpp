/*
 * Plays the status notifier watcher on a bus connection of its own, and also the host that calls
 * an item's methods. There is no thread behind it: messages are handled only while one of its
 * methods dispatches, so Filter runs on the test's thread and the lists need no lock. Filter
 * appends registrations, item signals and lost names to three lists, and the waiting methods pump
 * the connection until a list grows past what was already read. A test checks Failure() after
 * construction and before anything else.
 */
#include "tests/display/TestWatcher.h"

#include <chrono>
#include <cstring>

namespace displaytest {
namespace {

using platform::display::DBusMessagePtr;

// Serves both as the bus name to own and as the interface of the calls to it.
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
constexpr int kCallPatienceMs = 10000;
constexpr auto kWatcherPatience = std::chrono::seconds(10);

} // namespace

TestWatcher::TestWatcher(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not shared with the program, which runs in the same process, and it
    // is the only kind that may be closed in the destructor.
    m_connection = dbus_connection_open_private(address.c_str(), &error);
    if (m_connection == nullptr || !dbus_bus_register(m_connection, &error)) {
        m_failure = std::string("watcher cannot join the bus: ") + error.message;
        dbus_error_free(&error);
        return;
    }
    // A lost bus should show as a failed test; libdbus could otherwise end the whole process.
    dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
    // In place before the matches and the name, so the first message they bring is already seen.
    // It is handed this object's address, so the object must stay where it is.
    dbus_connection_add_filter(m_connection, Filter, this, nullptr);
    dbus_bus_add_match(m_connection, "type='signal',interface='org.kde.StatusNotifierItem'", &error);
    dbus_bus_add_match(m_connection,
                       "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',arg2=''",
                       &error);
    // The name is asked for last: a program may register as soon as it appears. Without queueing,
    // a name already taken is reported at once and becomes a failure.
    if (!dbus_error_is_set(&error) &&
        dbus_bus_request_name(m_connection, kWatcherInterface, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        m_failure = std::string("watcher cannot own its name: ") +
                    (dbus_error_is_set(&error) ? error.message : "another client has it");
    } else if (dbus_error_is_set(&error)) {
        // Reached when a match was refused, in which case the name was not asked for.
        m_failure = std::string("watcher cannot listen: ") + error.message;
    }
    dbus_error_free(&error);
}

TestWatcher::~TestWatcher() {
    // Null only if the connection did not open; one that opened but could not register is still
    // closed here. Closing must come before the last reference goes, and gives up the watcher's
    // name.
    if (m_connection != nullptr) {
        dbus_connection_close(m_connection);
        dbus_connection_unref(m_connection);
    }
}

DBusHandlerResult TestWatcher::Filter(::DBusConnection* connection, DBusMessage* message, void* data) {
    auto& watcher = *static_cast<TestWatcher*>(data);
    const char* name = nullptr;
    if (dbus_message_is_method_call(message, kWatcherInterface, "RegisterStatusNotifierItem") &&
        dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
        watcher.m_registered.emplace_back(name);
        // A caller that wants no reply gets none, but its registration counts all the same.
        if (!dbus_message_get_no_reply(message)) {
            DBusMessagePtr reply(dbus_message_new_method_return(message));
            dbus_connection_send(connection, reply.get(), nullptr);
        }
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    // The type is tested first because a signal must have an interface, while a method call may
    // lack one and strcmp would be given null.
    if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL &&
        std::strcmp(dbus_message_get_interface(message), "org.kde.StatusNotifierItem") == 0) {
        watcher.m_signals.emplace_back(dbus_message_get_member(message));
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    // The signal has three arguments; only the first, the name, is read.
    if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged") &&
        dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
        watcher.m_gone.emplace_back(name);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    // libdbus goes on with the message itself and answers an unknown method call with an error.
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// The list is one of the members Filter fills, so it grows during the dispatch below. An entry
// beyond seen that is there already returns true without waiting.
bool TestWatcher::PumpUntilMore(const std::vector<std::string>& list, std::size_t seen) {
    const auto deadline = std::chrono::steady_clock::now() + kWatcherPatience;
    while (list.size() <= seen && std::chrono::steady_clock::now() < deadline) {
        // Waits for the bus to say something, not for a time.
        if (!dbus_connection_read_write_dispatch(m_connection, 100)) {
            // False from libdbus means the connection is closed, so nothing more can come.
            return false;
        }
    }
    return list.size() > seen;
}

std::string TestWatcher::NextRegistration() {
    // The read position moves only when there is an entry, so a wait that ends empty skips
    // nothing.
    return PumpUntilMore(m_registered, m_registeredRead) ? m_registered[m_registeredRead++] : std::string();
}

std::string TestWatcher::NextItemSignal() {
    return PumpUntilMore(m_signals, m_signalsRead) ? m_signals[m_signalsRead++] : std::string();
}

bool TestWatcher::NameGone(const std::string& name) {
    // Every name that loses its owner is heard from the start, so one that goes after this
    // question is not missed.
    if (!dbus_bus_name_has_owner(m_connection, name.c_str(), nullptr)) {
        return true;
    }
    // Starts at the oldest lost name, as the wanted one may have been recorded earlier. Each
    // further name is given a fresh 10 s.
    for (std::size_t seen = 0; PumpUntilMore(m_gone, seen); ++seen) {
        if (m_gone[seen] == name) {
            return true;
        }
    }
    return false;
}

DBusMessagePtr TestWatcher::ItemCall(const std::string& item, const char* interface, const char* method) {
    return DBusMessagePtr(
        dbus_message_new_method_call(item.c_str(), "/StatusNotifierItem", interface, method));
}

DBusMessagePtr TestWatcher::Call(DBusMessage* call, std::string* error) {
    DBusError failure;
    dbus_error_init(&failure);
    // Blocks without dispatching: signals and registrations that arrive meanwhile stay queued and
    // reach Filter at the next pump.
    DBusMessagePtr reply(
        dbus_connection_send_with_reply_and_block(m_connection, call, kCallPatienceMs, &failure));
    // Both a timeout and an error reply end here with a null result. On success the error text is
    // left as it was.
    if (!reply) {
        *error = std::string(failure.name) + ": " + failure.message;
        dbus_error_free(&failure);
    }
    return reply;
}

DBusMessagePtr TestWatcher::GetProperty(const std::string& item, const char* name, std::string* error) {
    DBusMessagePtr call = ItemCall(item, DBUS_INTERFACE_PROPERTIES, "Get");
    const char* interface = "org.kde.StatusNotifierItem";
    // libdbus takes the address of each string pointer, which is why the interface name is held in
    // a variable.
    dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name,
                             DBUS_TYPE_INVALID);
    return Call(call.get(), error);
}

DBusMessagePtr TestWatcher::GetAllProperties(const std::string& item, std::string* error) {
    DBusMessagePtr call = ItemCall(item, DBUS_INTERFACE_PROPERTIES, "GetAll");
    const char* interface = "org.kde.StatusNotifierItem";
    dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
    // The answer is a single dictionary of names to variants, while Get answers with one variant.
    return Call(call.get(), error);
}

} // namespace displaytest
