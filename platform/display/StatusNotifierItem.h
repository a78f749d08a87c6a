#pragma once
// One notification icon as a status item (org.kde.StatusNotifierItem), the form current desktops'
// notification areas host: the bus name it is known by, the properties a host reads (its picture
// as ARGB32 pixmaps, its tip as title and tooltip) and the clicks its methods make. A host's
// Activate is a left click, SecondaryActivate a middle one and ContextMenu a right one, each a
// press and a release as a mouse makes them, a second click soon after the first making a double
// click; the handler hears them on the thread that answers the call. Safe to update from any
// thread while the bus thread answers.

#include "platform/display/Display.h"
#include "platform/display/SessionBus.h"
#include "platform/display/TrayPresses.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform::display {

class StatusNotifierItem {
public:
    // Where the item's object lives under its bus name.
    static constexpr const char* kPath = "/StatusNotifierItem";
    static constexpr const char* kInterface = "org.kde.StatusNotifierItem";

    StatusNotifierItem(std::string busName, const TrayIcon& icon, TrayClickHandler onClick);

    const std::string& BusName() const { return m_busName; }
    // Shows the icon anew; the names of the signals (NewIcon, NewTitle, NewToolTip) that tell
    // hosts what changed.
    std::vector<const char*> Update(const TrayIcon& icon, TrayClickHandler onClick);
    // The answer to a method call on the item's object: its properties, its clicks, and an error
    // for anything else.
    DBusMessagePtr Answer(DBusMessage* call);
    // A signal of the item's interface, without arguments.
    DBusMessagePtr Signal(const char* member) const;

private:
    DBusMessagePtr AnswerProperties(DBusMessage* call) const;
    DBusMessagePtr Click(DBusMessage* call, MouseButton button);

    const std::string m_busName;
    mutable std::mutex m_mutex; // guards what follows
    TrayIcon m_icon;
    TrayClickHandler m_onClick;
    TrayPresses m_presses;
};

} // namespace platform::display
