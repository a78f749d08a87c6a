/*
 * Keeps the program's icons on the session bus from a thread of its own. Show and Remove change
 * m_items under the mutex and queue closures; Run takes the queue, carries it out in order, and
 * sleeps in Pump until a wake byte or bus traffic comes. The bus connection and m_published are
 * touched by that thread alone and need no lock, unlike the queue, m_items and the watcher flags.
 * Items are registered when they are published and again whenever a watcher appears.
 */
#include "platform/display/StatusNotifierTray.h"

#include "platform/display/SessionBus.h"
#include "platform/display/StatusNotifierItem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dbus/dbus.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::display {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
const std::string kItemNamePrefix = "org.kde.StatusNotifierItem-";
// Narrowed by arg0 to the one name, as otherwise every client coming or going on the bus would
// wake the thread.
constexpr const char* kWatcherRule =
    "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
    "member='NameOwnerChanged',path='/org/freedesktop/DBus',"
    "arg0='org.kde.StatusNotifierWatcher'";
// Connecting and asking the bus for the watcher takes milliseconds; a bus that hangs is given up
// on for the first icon, and followed still once it answers.
constexpr auto kFirstLookPatience = std::chrono::seconds(2);

} // namespace

StatusNotifierTray::StatusNotifierTray(std::string address, std::function<void(bool)> watcherChanged)
    : m_address(std::move(address)), m_watcherChanged(std::move(watcherChanged)) {
    int ends[2];
    // Non-blocking at both ends: Pump reads until nothing is left, and a full pipe must not hold
    // up a caller of Wake.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_wakeRead = ends[0];
        m_wakeWrite = ends[1];
    }
    // Started last, so that the thread finds the pipe in place.
    m_thread = std::thread([this] { Run(); });
}

StatusNotifierTray::~StatusNotifierTray() {
    {
        std::lock_guard lock(m_mutex);
        // Set before the wake, or the thread could wake, see no reason to stop and sleep again.
        // The pipe is closed only after the join, because the thread polls it until then.
        m_stopping = true;
    }
    Wake();
    m_thread.join();
    if (m_wakeRead >= 0) {
        close(m_wakeRead);
        close(m_wakeWrite);
    }
}

// The caller must hold m_mutex, which guards the queue.
void StatusNotifierTray::Post(Work work) {
    m_work.push_back(std::move(work));
    Wake();
}

void StatusNotifierTray::Wake() const {
    if (m_wakeWrite >= 0) {
        const char byte = 0;
        // The result can be ignored: if the pipe is full, the bytes already in it wake the thread
        // anyway.
        [[maybe_unused]] const ssize_t written = write(m_wakeWrite, &byte, 1);
    }
}

bool StatusNotifierTray::Show(const TrayIcon& icon, TrayClickHandler onClick) {
    std::unique_lock lock(m_mutex);
    const std::pair key{icon.owner, icon.id};
    if (const auto found = m_items.find(key); found != m_items.end()) {
        std::shared_ptr<StatusNotifierItem> item = found->second;
        // Takes the item's lock while holding the tray's. The opposite order must not occur
        // anywhere, and Click keeps to that by calling the handler unlocked.
        const std::vector<const char*> signals = item->Update(icon, std::move(onClick));
        if (!signals.empty()) {
            // The closure shares ownership of the item, which may be removed from m_items before
            // the work runs.
            Post([item, signals](SessionBus& bus) {
                for (const char* signal : signals) {
                    bus.Send(item->Signal(signal));
                }
            });
        }
    } else {
        // A name of its own for each item ever made, so one removed never lingers under a new one's.
        std::string name = kItemNamePrefix + std::to_string(getpid()) + "-" + std::to_string(++m_itemsMade);
        // In process 4242 the first item is org.kde.StatusNotifierItem-4242-1; the same icon
        // removed and shown again gets -2.
        auto item = std::make_shared<StatusNotifierItem>(std::move(name), icon, std::move(onClick));
        m_items.emplace(key, item);
        Post([this, item](SessionBus& bus) { Publish(bus, item); });
    }
    // Waiting gives up the mutex, which Run needs to report its first look. Once that is done,
    // later calls pass straight through.
    m_looked.wait_for(lock, kFirstLookPatience, [this] { return m_hasLooked; });
    return m_watcher;
}

void StatusNotifierTray::Remove(HWND owner, UINT id) {
    std::lock_guard lock(m_mutex);
    const auto found = m_items.find(std::pair{owner, id});
    if (found == m_items.end()) {
        return;
    }
    // Copies the item out before the erase invalidates the iterator. Work runs in the order
    // posted, so this comes after the item's Publish.
    Post([this, item = found->second](SessionBus& bus) { Withdraw(bus, item); });
    m_items.erase(found);
}

void StatusNotifierTray::Run() {
    // Without a pipe nothing could interrupt Pump, so the bus is not opened at all.
    std::unique_ptr<SessionBus> bus = m_wakeRead >= 0 ? SessionBus::Open(m_address) : nullptr;
    // Watched before it is looked for, so that no coming or going falls between the two.
    const bool watcher = bus && bus->AddMatch(kWatcherRule) && bus->HasOwner(kWatcherName);
    {
        std::lock_guard lock(m_mutex);
        // Set even when there is no bus, so that Show does not sit out its patience for nothing.
        m_hasLooked = true;
        m_watcher = watcher;
    }
    m_looked.notify_all();
    if (!bus) {
        return;
    }
    // A watcher signal that arrived during the two questions above is still queued, and reaches
    // this handler at the first Pump.
    bus->SetHandler([this, &bus = *bus](DBusMessage* message) { return Handle(bus, message); });
    m_watcherChanged(watcher);
    for (;;) {
        std::deque<Work> work;
        {
            std::lock_guard lock(m_mutex);
            // Checked before the queue is taken, so work still waiting at shutdown is dropped.
            // Closing the connection gives up its names on the bus anyway.
            if (m_stopping) {
                return;
            }
            // Taken out whole and run without the lock, because the steps wait for the bus and
            // Publish locks the mutex itself.
            work.swap(m_work);
        }
        for (const Work& step : work) {
            step(*bus);
        }
        if (!bus->Pump(m_wakeRead)) {
            std::fprintf(stderr, "status icons: the session bus at '%s' went away\n", m_address.c_str());
            WatcherSeen(*bus, false);
            return;
        }
    }
}

void StatusNotifierTray::Publish(SessionBus& bus, const std::shared_ptr<StatusNotifierItem>& item) {
    if (!bus.OwnName(item->BusName())) {
        std::fprintf(stderr, "status icons: the bus name %s is not ours\n", item->BusName().c_str());
        return;
    }
    // Listed before it is registered, so that Handle can find it when the watcher asks for its
    // properties.
    m_published.push_back(item);
    bool watcher = false;
    {
        std::lock_guard lock(m_mutex);
        watcher = m_watcher;
    }
    if (watcher) {
        Register(bus, *item);
    }
}

void StatusNotifierTray::Withdraw(SessionBus& bus, const std::shared_ptr<StatusNotifierItem>& item) {
    const auto found = std::find(m_published.begin(), m_published.end(), item);
    // An item whose name was refused was never listed, and has no name to release.
    if (found != m_published.end()) {
        m_published.erase(found);
        // The watcher and its hosts see the name go, and the item with it.
        bus.ReleaseName(item->BusName());
    }
}

// Told without waiting for the answer: the watcher may well ask the item for its properties first,
// and only this thread answers them.
void StatusNotifierTray::Register(SessionBus& bus, const StatusNotifierItem& item) const {
    DBusMessagePtr call(
        dbus_message_new_method_call(kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem"));
    const char* name = item.BusName().c_str();
    if (call && dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
        dbus_message_set_no_reply(call.get(), TRUE);
        bus.Send(std::move(call));
    }
}

void StatusNotifierTray::WatcherSeen(SessionBus& bus, bool present) {
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        // A watcher replaced directly by another changes nothing here, yet the items are still
        // registered with the new one.
        changed = m_watcher != present;
        m_watcher = present;
    }
    // A new watcher knows nothing of the items the last one knew.
    if (present) {
        for (const auto& item : m_published) {
            Register(bus, *item);
        }
    }
    if (changed) {
        // Called without the lock, so that the listener may call Show or Remove.
        m_watcherChanged(present);
    }
}

bool StatusNotifierTray::Handle(SessionBus& bus, DBusMessage* message) {
    if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
        const char *name = nullptr, *before = nullptr, *now = nullptr;
        if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                                   DBUS_TYPE_STRING, &now, DBUS_TYPE_INVALID) ||
            std::strcmp(name, kWatcherName) != 0) {
            return false;
        }
        // The signal gives the name, its old owner and its new one; an empty new owner means that
        // the watcher has left.
        WatcherSeen(bus, *now != '\0');
        return true;
    }
    const char* path = dbus_message_get_path(message);
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL || path == nullptr ||
        std::strcmp(path, StatusNotifierItem::kPath) != 0) {
        return false;
    }
    // Every item lives at the same path, under a bus name of its own.
    const char* destination = dbus_message_get_destination(message);
    // Matched by the name the caller wrote, so a call sent to the connection's unique name finds
    // no item and gets the error.
    const auto found = std::find_if(m_published.begin(), m_published.end(), [&](const auto& item) {
        return destination != nullptr && item->BusName() == destination;
    });
    DBusMessagePtr reply =
        found != m_published.end()
            ? (*found)->Answer(message)
            : DBusMessagePtr(dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_OBJECT,
                                                    "no status item answers at that name"));
    // The call is carried out even when no reply is wanted, since a click matters for its effect.
    if (!dbus_message_get_no_reply(message)) {
        bus.Send(std::move(reply));
    }
    return true;
}

} // namespace platform::display
