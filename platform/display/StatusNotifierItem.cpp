/*
 * Answers the D-Bus calls that a host of status icons makes on one item. Answer sorts a call by
 * its interface: property reads are served from the table kItemProperties, introspection from a
 * fixed text, and the click methods go to the program's handler. The icon and the handler are
 * shared with the threads that call Update, so they are copied under the mutex and used after it
 * is released. Nothing is sent from here: replies and signals are built and returned, and the
 * caller puts them on the bus.
 */
#include "platform/display/StatusNotifierItem.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dbus/dbus.h>
#include <span>

namespace platform::display {
namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectableInterface = "org.freedesktop.DBus.Introspectable";

// The names and types here repeat those in kItemProperties, so a property that is added or changed
// there has to be changed here too.
constexpr const char* kItemDescription =
    R"xml(<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
 <interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="OverlayIconName" type="s" access="read"/>
  <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionIconName" type="s" access="read"/>
  <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionMovieName" type="s" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewToolTip"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
 </interface>
 <interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg type="s" direction="out"/></method>
 </interface>
</node>
)xml";

// What a host reads of the item, taken at once.
struct ItemState {
    // The program's short name and the icon's number: icon 3 of a program called notes is
    // "notes-3".
    std::string id;
    std::string tip; // UTF-8
    // Shared ownership keeps the pixels alive while they are written out, even if Update replaces
    // the icon meanwhile.
    std::shared_ptr<const gdi::Surface> image;
};

// libdbus takes the address of the char pointer and copies the text, which has to be valid UTF-8.
void AppendText(DBusMessageIter* to, const std::string& text) {
    const char* chars = text.c_str();
    dbus_message_iter_append_basic(to, DBUS_TYPE_STRING, &chars);
}

// The picture as pixmaps: width, height and ARGB32 pixels in network byte order, straight alpha;
// none without a picture.
void AppendPixmaps(DBusMessageIter* to, const gdi::Surface* image) {
    DBusMessageIter pixmaps;
    // Opened even when there is nothing to put in, because the property or tooltip around it still
    // needs a value of this type; an empty array stands for no picture.
    dbus_message_iter_open_container(to, DBUS_TYPE_ARRAY, "(iiay)", &pixmaps);
    if (image != nullptr && image->Format() == gdi::PixelFormat::Bgra32) {
        const dbus_int32_t width = image->Width(), height = image->Height();
        std::vector<unsigned char> argb;
        // The cast comes first so that the product is worked out in std::size_t and not in 32
        // bits.
        argb.reserve(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            const BYTE* row = image->Row(y);
            for (int x = 0; x < width; ++x) {
                const BYTE* p = row + 4 * x;
                // The surface stores blue, green, red, alpha, so reading backwards gives the order
                // wanted on the bus: the bytes 10 20 30 FF go out as FF 30 20 10. Rows are packed
                // without gaps, so a 16 by 16 picture makes 1024 bytes.
                argb.insert(argb.end(), {p[3], p[2], p[1], p[0]});
            }
        }
        DBusMessageIter pixmap, bytes;
        // A struct is opened with a null signature, as libdbus works it out from the members. Each
        // container must be closed before the one around it.
        dbus_message_iter_open_container(&pixmaps, DBUS_TYPE_STRUCT, nullptr, &pixmap);
        dbus_message_iter_append_basic(&pixmap, DBUS_TYPE_INT32, &width);
        dbus_message_iter_append_basic(&pixmap, DBUS_TYPE_INT32, &height);
        dbus_message_iter_open_container(&pixmap, DBUS_TYPE_ARRAY, DBUS_TYPE_BYTE_AS_STRING, &bytes);
        const unsigned char* data = argb.data();
        dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, static_cast<int>(argb.size()));
        dbus_message_iter_close_container(&pixmap, &bytes);
        dbus_message_iter_close_container(&pixmaps, &pixmap);
    }
    dbus_message_iter_close_container(to, &pixmaps);
}

// The members are an icon name, pixmaps, a title and a longer text, in that order. The tip is the
// title and the rest is left empty, but all four must be written to match (sa(iiay)ss).
void AppendToolTip(DBusMessageIter* to, const ItemState& state) {
    DBusMessageIter tip;
    dbus_message_iter_open_container(to, DBUS_TYPE_STRUCT, nullptr, &tip);
    AppendText(&tip, "");
    AppendPixmaps(&tip, nullptr);
    AppendText(&tip, state.tip);
    AppendText(&tip, "");
    dbus_message_iter_close_container(to, &tip);
}

// The signature has to describe exactly what append writes, since AppendVariant opens the variant
// with it before append fills it.
struct ItemProperty {
    const char* name;
    const char* signature;
    void (*append)(DBusMessageIter* to, const ItemState& state);
};

// Serves both Get, which searches it by name, and GetAll, which sends it in this order. Only the
// id, the two texts made from the tip and the main picture depend on the state; the other entries
// are constants, so the item is "Active" for as long as it exists.
const ItemProperty kItemProperties[] = {
    {"Category", "s", [](DBusMessageIter* to, const ItemState&) { AppendText(to, "ApplicationStatus"); }},
    {"Id", "s", [](DBusMessageIter* to, const ItemState& state) { AppendText(to, state.id); }},
    {"Title", "s", [](DBusMessageIter* to, const ItemState& state) { AppendText(to, state.tip); }},
    {"Status", "s", [](DBusMessageIter* to, const ItemState&) { AppendText(to, "Active"); }},
    {"WindowId", "i",
     [](DBusMessageIter* to, const ItemState&) {
         const dbus_int32_t none = 0;
         dbus_message_iter_append_basic(to, DBUS_TYPE_INT32, &none);
     }},
    {"IconName", "s", [](DBusMessageIter* to, const ItemState&) { AppendText(to, ""); }},
    {"IconPixmap", "a(iiay)",
     [](DBusMessageIter* to, const ItemState& state) { AppendPixmaps(to, state.image.get()); }},
    {"OverlayIconName", "s", [](DBusMessageIter* to, const ItemState&) { AppendText(to, ""); }},
    {"OverlayIconPixmap", "a(iiay)",
     [](DBusMessageIter* to, const ItemState&) { AppendPixmaps(to, nullptr); }},
    {"AttentionIconName", "s", [](DBusMessageIter* to, const ItemState&) { AppendText(to, ""); }},
    {"AttentionIconPixmap", "a(iiay)",
     [](DBusMessageIter* to, const ItemState&) { AppendPixmaps(to, nullptr); }},
    {"AttentionMovieName", "s", [](DBusMessageIter* to, const ItemState&) { AppendText(to, ""); }},
    {"ToolTip", "(sa(iiay)ss)", AppendToolTip},
    {"ItemIsMenu", "b",
     [](DBusMessageIter* to, const ItemState&) {
         // D-Bus booleans are 32 bits wide in libdbus; the address of a C++ bool would make it
         // read past the variable.
         const dbus_bool_t no = FALSE;
         dbus_message_iter_append_basic(to, DBUS_TYPE_BOOLEAN, &no);
     }},
};

void AppendVariant(DBusMessageIter* to, const ItemProperty& property, const ItemState& state) {
    DBusMessageIter variant;
    dbus_message_iter_open_container(to, DBUS_TYPE_VARIANT, property.signature, &variant);
    property.append(&variant, state);
    dbus_message_iter_close_container(to, &variant);
}

DBusMessagePtr Error(DBusMessage* call, const char* name, const std::string& text) {
    return DBusMessagePtr(dbus_message_new_error(call, name, text.c_str()));
}

} // namespace

// The bus name is const from here on, which is why BusName and the error texts read it without the
// lock.
StatusNotifierItem::StatusNotifierItem(std::string busName, const TrayIcon& icon, TrayClickHandler onClick)
    : m_busName(std::move(busName)), m_icon(icon), m_onClick(std::move(onClick)) {}

// The new state is compared with the old before it replaces it. The returned names are string
// literals, so they stay valid after the lock is gone.
std::vector<const char*> StatusNotifierItem::Update(const TrayIcon& icon, TrayClickHandler onClick) {
    std::lock_guard lock(m_mutex);
    std::vector<const char*> signals;
    // Compares which surface it is, not the pixels: a changed picture has to come as a new surface
    // to be announced.
    if (icon.image != m_icon.image) {
        signals.push_back("NewIcon");
    }
    // The tip feeds both the Title and the ToolTip property, so a new tip alone gives two signals,
    // and an unchanged icon gives none.
    if (icon.tip != m_icon.tip) {
        signals.insert(signals.end(), {"NewTitle", "NewToolTip"});
    }
    m_icon = icon;
    // Replaced even when no signal results, since a new handler is nothing a host could see.
    m_onClick = std::move(onClick);
    return signals;
}

// Carries no value: a host that hears it reads the property again and gets the new state through
// AnswerProperties.
DBusMessagePtr StatusNotifierItem::Signal(const char* member) const {
    return DBusMessagePtr(dbus_message_new_signal(kPath, kInterface, member));
}

DBusMessagePtr StatusNotifierItem::Answer(DBusMessage* call) {
    const char* interface = dbus_message_get_interface(call);
    // A D-Bus call may leave its interface out. The click methods are then matched by member
    // alone, while a Get without its interface ends in the unknown method error.
    const std::string on = interface != nullptr ? interface : "";
    if (on == kPropertiesInterface) {
        return AnswerProperties(call);
    }
    if (on == kIntrospectableInterface && dbus_message_is_method_call(call, on.c_str(), "Introspect")) {
        DBusMessagePtr reply(dbus_message_new_method_return(call));
        dbus_message_append_args(reply.get(), DBUS_TYPE_STRING, &kItemDescription, DBUS_TYPE_INVALID);
        return reply;
    }
    const std::string member = dbus_message_get_member(call) != nullptr ? dbus_message_get_member(call) : "";
    if (on.empty() || on == kInterface) {
        // The coordinates sent with the click methods are not read, as a TrayClick has no place
        // for them.
        if (member == "Activate") {
            return Click(call, MouseButton::Left);
        }
        if (member == "SecondaryActivate") {
            return Click(call, MouseButton::Middle);
        }
        if (member == "ContextMenu") {
            return Click(call, MouseButton::Right);
        }
        if (member == "Scroll") { // the program has nothing to scroll through
            return DBusMessagePtr(dbus_message_new_method_return(call));
        }
    }
    return Error(call, DBUS_ERROR_UNKNOWN_METHOD,
                 "status item " + m_busName + " has no method " + on + "." + member);
}

DBusMessagePtr StatusNotifierItem::AnswerProperties(DBusMessage* call) const {
    ItemState state;
    {
        // Held only for the copy, so an Update on another thread does not wait for the pixels to
        // be written, and the values in one GetAll all come from the same icon.
        std::lock_guard lock(m_mutex);
        state = ItemState{std::string(program_invocation_short_name) + "-" + std::to_string(m_icon.id),
                          text::WideToUtf8(m_icon.tip), m_icon.image};
    }
    const char* interface = nullptr;
    const char* name = nullptr;
    // A Get whose arguments do not fit fails this condition as a whole and falls through to the
    // last error below. The strings it yields belong to the call.
    if (dbus_message_is_method_call(call, kPropertiesInterface, "Get") &&
        dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name,
                              DBUS_TYPE_INVALID)) {
        const auto* found =
            std::find_if(std::begin(kItemProperties), std::end(kItemProperties),
                         [&](const ItemProperty& p) { return std::strcmp(p.name, name) == 0; });
        if (std::strcmp(interface, kInterface) != 0 || found == std::end(kItemProperties)) {
            return Error(call, DBUS_ERROR_UNKNOWN_PROPERTY,
                         "status item " + m_busName + " has no property " + interface + "." + name);
        }
        DBusMessagePtr reply(dbus_message_new_method_return(call));
        DBusMessageIter to;
        dbus_message_iter_init_append(reply.get(), &to);
        AppendVariant(&to, *found, state);
        return reply;
    }
    if (dbus_message_is_method_call(call, kPropertiesInterface, "GetAll") &&
        dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID)) {
        DBusMessagePtr reply(dbus_message_new_method_return(call));
        DBusMessageIter to, all;
        dbus_message_iter_init_append(reply.get(), &to);
        dbus_message_iter_open_container(&to, DBUS_TYPE_ARRAY, "{sv}", &all);
        // Other interfaces have no properties.
        const std::size_t count = std::strcmp(interface, kInterface) == 0 ? std::size(kItemProperties) : 0;
        // With a count of 0 the loop does nothing, and the host gets an empty dictionary, not an
        // error.
        for (const ItemProperty& property : std::span(kItemProperties, count)) {
            DBusMessageIter entry;
            // A dictionary entry takes a null signature like a struct, and must hold the key first
            // and then the value.
            dbus_message_iter_open_container(&all, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            AppendText(&entry, property.name);
            AppendVariant(&entry, property, state);
            dbus_message_iter_close_container(&all, &entry);
        }
        dbus_message_iter_close_container(&to, &all);
        return reply;
    }
    // Refused whatever the arguments are, so they are not even read.
    if (dbus_message_is_method_call(call, kPropertiesInterface, "Set")) {
        return Error(call, DBUS_ERROR_PROPERTY_READ_ONLY,
                     "the properties of status item " + m_busName + " are read only");
    }
    // Also reached by a member of the properties interface other than Get, GetAll and Set.
    return Error(call, DBUS_ERROR_INVALID_ARGS,
                 "status item " + m_busName + ": a properties call without its arguments");
}

// The handler is called without the lock, so it may itself bring about an Update of this item;
// under the lock that would deadlock, as std::mutex is not recursive.
DBusMessagePtr StatusNotifierItem::Click(DBusMessage* call, MouseButton button) {
    TrayClickHandler handler;
    bool doubleClick = false;
    {
        std::lock_guard lock(m_mutex);
        handler = m_onClick;
        // The call carries no time of its own, so the moment it is answered counts for the double
        // click.
        doubleClick = m_presses.Press(button, GetTickCount());
    }
    // Heard before the answer, so a host's call returns once the program has the click.
    if (handler) {
        // Only the press can carry the double click: the second of two quick left clicks arrives
        // as a press with the flag set and a release without it.
        handler(TrayClick{button, true, doubleClick});
        handler(TrayClick{button, false, false});
    }
    return DBusMessagePtr(dbus_message_new_method_return(call));
}

} // namespace platform::display
