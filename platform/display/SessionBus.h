#pragma once
// A private connection to a D-Bus message bus, used by one thread. What it asks the bus itself is
// answered within a bounded time; it never waits on another client of the bus, whose messages
// reach the handler when the thread pumps. Messages are built and read with libdbus by the caller.

#include <functional>
#include <memory>
#include <string>

struct DBusConnection;
struct DBusMessage;

namespace platform::display {

struct DBusMessageRelease {
    void operator()(DBusMessage* message) const;
};
using DBusMessagePtr = std::unique_ptr<DBusMessage, DBusMessageRelease>;

class SessionBus {
public:
    // Null, with the reason on stderr, when the address names no bus that lets us in within the
    // patience.
    static std::unique_ptr<SessionBus> Open(const std::string& address);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Takes the name for this connection alone; false when another client has it or the bus
    // refused.
    bool OwnName(const std::string& name);
    void ReleaseName(const std::string& name);
    bool HasOwner(const std::string& name);
    // Signals matching the rule reach the handler from now on.
    bool AddMatch(const std::string& rule);
    // Queued for sending; goes out as the thread pumps.
    void Send(DBusMessagePtr message);
    // Hears every message that arrives; true when it took the message.
    void SetHandler(std::function<bool(DBusMessage*)> handler);
    // Waits until the bus has something for us or a byte arrives on `wake` (which is then read
    // empty), then reads, writes and hands the handler what it can. False once the bus is gone.
    bool Pump(int wake);

private:
    explicit SessionBus(::DBusConnection* connection);
    // The bus's answer to one of its own methods with a text argument (and flags when given); null
    // when it refused or did not answer in time.
    DBusMessagePtr CallBus(const char* method, const std::string& text, const unsigned* flags = nullptr);
    // Hands the handler what has arrived.
    void Dispatch();

    ::DBusConnection* m_connection;
    std::function<bool(DBusMessage*)> m_handler;
};

} // namespace platform::display
