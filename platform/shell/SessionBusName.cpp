#include "platform/shell/SessionBusName.h"

#include <cstdlib>
#include <dbus/dbus.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace platform::shell {
namespace {

// The session bus's address; none when the user has no bus to ask.
std::optional<std::string> SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return std::string(address);
    const std::string socket = "/run/user/" + std::to_string(::getuid()) + "/bus";
    if (::access(socket.c_str(), F_OK) == 0)
        return "unix:path=" + socket;
    return std::nullopt;
}

struct CloseConnection {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
struct UnrefMessage {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Connection = std::unique_ptr<DBusConnection, CloseConnection>;
using Message = std::unique_ptr<DBusMessage, UnrefMessage>;

// The bus daemon's answer to one of its own methods, with at most one string argument.
Message AskBus(DBusConnection* connection, const char* method, const char* argument, int timeoutMs) {
    Message call(dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                              "org.freedesktop.DBus", method));
    if (!call || (argument != nullptr &&
                  !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID)))
        return nullptr;
    DBusError error;
    dbus_error_init(&error);
    Message reply(dbus_connection_send_with_reply_and_block(connection, call.get(), timeoutMs, &error));
    dbus_error_free(&error);
    return reply;
}

} // namespace

bool SessionBusNameHasOwner(const char* name, std::chrono::milliseconds limit) {
    const std::optional<std::string> address = SessionBusAddress();
    if (!address)
        return false;
    DBusError error;
    dbus_error_init(&error);
    // A connection of our own, closed after the question: the shared one would stay open for the
    // program's life and end it when the bus goes away.
    Connection connection(dbus_connection_open_private(address->c_str(), &error));
    dbus_error_free(&error);
    if (!connection)
        return false;
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    const int timeoutMs = static_cast<int>(limit.count());
    if (!AskBus(connection.get(), "Hello", nullptr, timeoutMs))
        return false;
    const Message reply = AskBus(connection.get(), "NameHasOwner", name, timeoutMs);
    dbus_bool_t owned = FALSE;
    dbus_error_init(&error);
    const bool read =
        reply && dbus_message_get_args(reply.get(), &error, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
    dbus_error_free(&error);
    return read && owned;
}

} // namespace platform::shell
