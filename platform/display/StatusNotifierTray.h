#pragma once
// The program's notification icons as status items (StatusNotifierItem.h) on the session bus, for
// desktops whose notification area hosts the items a watcher (org.kde.StatusNotifierWatcher) was
// told of. A thread of its own does all the bus work: it connects, takes a bus name for each item
// and answers hosts' calls, and follows the watcher as it comes and goes, registering every item
// with each new one. Its owner hears of the watcher's comings and goings, to show the icons
// another way meanwhile.

#include "platform/display/Display.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DBusMessage;

namespace platform::display {

class SessionBus;
class StatusNotifierItem;

class StatusNotifierTray {
public:
    // Connects to the bus at the address. `watcherChanged` hears on the bus thread whether a
    // watcher runs: once the bus has been looked at, and after each change.
    StatusNotifierTray(std::string address, std::function<void(bool)> watcherChanged);
    ~StatusNotifierTray();
    StatusNotifierTray(const StatusNotifierTray&) = delete;
    StatusNotifierTray& operator=(const StatusNotifierTray&) = delete;

    // Shows the icon as an item, or shows it anew; true when a watcher runs to host it. Waits for
    // the first look at the bus, a couple of seconds at most, and never for a host.
    bool Show(const TrayIcon& icon, TrayClickHandler onClick);
    void Remove(HWND owner, UINT id);

private:
    using Work = std::function<void(SessionBus&)>;

    // The bus thread's loop, until the destructor asks it to end or the bus goes.
    void Run();
    // Lock held. Has the bus thread do the work and wakes it.
    void Post(Work work);
    void Wake() const;
    // Bus thread.
    void Publish(SessionBus& bus, const std::shared_ptr<StatusNotifierItem>& item);
    void Withdraw(SessionBus& bus, const std::shared_ptr<StatusNotifierItem>& item);
    void Register(SessionBus& bus, const StatusNotifierItem& item) const;
    bool Handle(SessionBus& bus, DBusMessage* message);
    void WatcherSeen(SessionBus& bus, bool present);

    const std::string m_address;
    const std::function<void(bool)> m_watcherChanged;
    int m_wakeRead = -1, m_wakeWrite = -1;

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_looked;
    bool m_hasLooked = false;
    bool m_watcher = false;
    bool m_stopping = false;
    std::map<std::pair<HWND, UINT>, std::shared_ptr<StatusNotifierItem>> m_items;
    std::deque<Work> m_work;
    unsigned m_itemsMade = 0;

    // The bus thread's own: the items that hold their bus names.
    std::vector<std::shared_ptr<StatusNotifierItem>> m_published;
    std::thread m_thread;
};

} // namespace platform::display
