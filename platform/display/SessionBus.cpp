/*
 * Puts one private libdbus connection behind a blocking question and a pump. CallBus asks the bus
 * daemon something and blocks for the reply; whatever else arrives meanwhile stays in libdbus's
 * queue until Dispatch passes it through the filter to m_handler. A user opens the connection,
 * sets a handler and then calls Pump over and over, since the handler hears nothing between calls.
 */
#include "platform/display/SessionBus.h"

#include <cstdio>
#include <dbus/dbus.h>
#include <poll.h>
#include <unistd.h>

namespace platform::display {
namespace {

// The bus answers its own methods at once; only a bus that hangs takes longer.
constexpr int kBusPatienceMs = 1000;

// The user data is the address of m_handler, not a copy, so a handler set later takes effect
// without a new filter. A method call left unhandled is answered by libdbus with an error.
DBusHandlerResult HandMessage(DBusConnection*, DBusMessage* message, void* bus) {
    const auto& handler = *static_cast<std::function<bool(DBusMessage*)>*>(bus);
    return handler && handler(message) ? DBUS_HANDLER_RESULT_HANDLED : DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

} // namespace

void DBusMessageRelease::operator()(DBusMessage* message) const {
    dbus_message_unref(message);
}

SessionBus::SessionBus(::DBusConnection* connection) : m_connection(connection) {
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    dbus_connection_add_filter(connection, HandMessage, &m_handler, nullptr);
}

// The filter points into this object, so it goes first, named by the same function and data it was
// added with. A private connection must be closed before its last reference is dropped.
SessionBus::~SessionBus() {
    dbus_connection_remove_filter(m_connection, HandMessage, &m_handler);
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

std::unique_ptr<SessionBus> SessionBus::Open(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    ::DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (connection == nullptr) {
        std::fprintf(stderr, "session bus: cannot connect to '%s': %s\n", address.c_str(), error.message);
        dbus_error_free(&error);
        return nullptr;
    }
    // Owned from here on, so a failed greeting closes the connection too.
    std::unique_ptr<SessionBus> bus(new SessionBus(connection));
    // The bus's greeting gives the connection its unique name; nothing else may come first.
    DBusMessagePtr hello(
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"));
    DBusMessagePtr reply(
        dbus_connection_send_with_reply_and_block(connection, hello.get(), kBusPatienceMs, &error));
    // Will point into the reply, which has to live until libdbus has copied the name.
    const char* name = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), &error, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
        std::fprintf(stderr, "session bus: '%s' did not let us in: %s\n", address.c_str(),
                     dbus_error_is_set(&error) ? error.message : "no answer");
        dbus_error_free(&error);
        return nullptr;
    }
    dbus_bus_set_unique_name(connection, name);
    return bus;
}

// A null flags pointer leaves the second argument out altogether: RequestName goes out with the
// signature "su", NameHasOwner with "s". An error reply comes back as null, just like a timeout.
DBusMessagePtr SessionBus::CallBus(const char* method, const std::string& text, const unsigned* flags) {
    DBusMessagePtr call(
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, method));
    const char* argument = text.c_str();
    const dbus_uint32_t flagBits = flags != nullptr ? *flags : 0;
    if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID) ||
        (flags != nullptr &&
         !dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &flagBits, DBUS_TYPE_INVALID))) {
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusMessagePtr reply(
        dbus_connection_send_with_reply_and_block(m_connection, call.get(), kBusPatienceMs, &error));
    if (!reply) {
        std::fprintf(stderr, "session bus: %s(%s) failed: %s\n", method, argument, error.message);
        dbus_error_free(&error);
    }
    return reply;
}

// A second request for a name this connection already owns gets a different reply code, and so
// gives false.
bool SessionBus::OwnName(const std::string& name) {
    const unsigned flags = DBUS_NAME_FLAG_DO_NOT_QUEUE;
    DBusMessagePtr reply = CallBus("RequestName", name, &flags);
    dbus_uint32_t result = 0;
    return reply &&
           dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_UINT32, &result, DBUS_TYPE_INVALID) &&
           result == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
}

void SessionBus::ReleaseName(const std::string& name) {
    CallBus("ReleaseName", name);
}

// False also when the question itself failed, so it does not prove the name free.
bool SessionBus::HasOwner(const std::string& name) {
    DBusMessagePtr reply = CallBus("NameHasOwner", name);
    dbus_bool_t owned = FALSE;
    return reply &&
           dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID) && owned;
}

bool SessionBus::AddMatch(const std::string& rule) {
    return CallBus("AddMatch", rule) != nullptr;
}

void SessionBus::Send(DBusMessagePtr message) {
    if (message) {
        dbus_connection_send(m_connection, message.get(), nullptr);
    }
}

void SessionBus::SetHandler(std::function<bool(DBusMessage*)> handler) {
    m_handler = std::move(handler);
}

void SessionBus::Dispatch() {
    while (dbus_connection_dispatch(m_connection) == DBUS_DISPATCH_DATA_REMAINS) {
    }
}

bool SessionBus::Pump(int wake) {
    // Waiting for an answer may have read other messages, which are handed on before any sleep.
    Dispatch();
    int socket = -1;
    if (!dbus_connection_get_is_connected(m_connection) ||
        !dbus_connection_get_socket(m_connection, &socket)) {
        return false;
    }
    // A socket is nearly always writable, so asking for POLLOUT with nothing to send would keep
    // poll from ever sleeping.
    const short writing = dbus_connection_has_messages_to_send(m_connection) ? POLLOUT : 0;
    pollfd waits[2] = {{socket, static_cast<short>(POLLIN | writing), 0}, {wake, POLLIN, 0}};
    poll(waits, 2, -1);
    if ((waits[1].revents & POLLIN) != 0) {
        char bytes[64];
        // Many wakes are used up in one round. The descriptor must be non-blocking, or the last
        // read would hang.
        while (read(wake, bytes, sizeof bytes) > 0) {
        }
    }
    // Hangups and errors count as well, since reading is how libdbus finds out that the connection
    // is gone.
    if (waits[0].revents != 0) {
        dbus_connection_read_write(m_connection, 0);
    }
    Dispatch();
    return dbus_connection_get_is_connected(m_connection);
}

} // namespace platform::display
