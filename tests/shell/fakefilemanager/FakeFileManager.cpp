// Owns org.freedesktop.FileManager1 on the bus DBUS_SESSION_BUS_ADDRESS names and answers its
// ShowItemProperties: each call's URIs and startup id go as one line ("uri uri|id") to the file
// named by the first argument, written whole before the call is answered. Other calls are answered
// with an error. Exits 0 after 30 seconds, 1 when the bus cannot be reached, 2 when the name is
// taken.

#include <chrono>
#include <cstdio>
#include <dbus/dbus.h>
#include <string>

namespace {

constexpr const char* kName = "org.freedesktop.FileManager1";

std::string CallLine(DBusMessage* call) {
    DBusMessageIter args;
    std::string line;
    if (!dbus_message_iter_init(call, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
        return line;
    DBusMessageIter uris;
    dbus_message_iter_recurse(&args, &uris);
    for (; dbus_message_iter_get_arg_type(&uris) == DBUS_TYPE_STRING; dbus_message_iter_next(&uris)) {
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        line += (line.empty() ? "" : " ") + std::string(uri);
    }
    const char* startup = "";
    if (dbus_message_iter_next(&args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_STRING)
        dbus_message_iter_get_basic(&args, &startup);
    return line + "|" + startup;
}

bool Record(const char* log, const std::string& line) {
    FILE* out = std::fopen(log, "ab");
    if (out == nullptr)
        return false;
    const bool written = std::fprintf(out, "%s\n", line.c_str()) > 0;
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 1;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
    if (bus == nullptr)
        return 1;
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    if (dbus_bus_request_name(bus, kName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
        return 2;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end && dbus_connection_read_write(bus, 200)) {
        while (DBusMessage* message = dbus_connection_pop_message(bus)) {
            if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                const bool properties = dbus_message_is_method_call(message, kName, "ShowItemProperties") &&
                                        Record(argv[1], CallLine(message));
                DBusMessage* reply = properties
                                         ? dbus_message_new_method_return(message)
                                         : dbus_message_new_error(message, DBUS_ERROR_FAILED, "not here");
                dbus_connection_send(bus, reply, nullptr);
                dbus_message_unref(reply);
            }
            dbus_message_unref(message);
        }
    }
    return 0;
}
