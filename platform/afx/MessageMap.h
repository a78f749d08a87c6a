/*
 * Builds static tables that tie messages and commands to member functions. A class declares its
 * map with DECLARE_MESSAGE_MAP and defines it between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, with
 * one ON_ macro per entry. Each macro stores the values to match and a captureless lambda, which
 * casts the target to the class and goes through a template in msgmap to call the handler. A
 * router fills a MsgCall, finds a matching entry and calls its pfn; the BOOL that comes back says
 * whether routing stops. The templates are also where a handler's signature is checked.
 */
#pragma once
// Message maps: per-class tables of the messages and commands a class handles, each table
// linked to its base class's so that a derived class's entries come first and the base's still
// apply. Every entry carries a small function that unpacks the message and calls the member with
// its own signature, so a handler of the wrong type does not compile.

#include "platform/afx/AfxMsg.h"
#include "platform/afx/CmdUI.h"

namespace platform::afx {

// One message or command on its way to a handler.
struct MsgCall {
    UINT nID; // the command or control id; for WM_CTLCOLOR the control kind
    WPARAM wParam;
    LPARAM lParam;
    // The calls below cast this without a check, so it has to point at the type the entry's kind
    // expects and must not be null for those kinds.
    void* pExtra;   // CCmdUI* for update requests, AFX_NOTIFY* for notifications
    // Command, notification and thread calls leave this alone, so the router has to give it a
    // starting value. Notification handlers answer through the pResult in their AFX_NOTIFY
    // instead.
    LRESULT result; // what the window procedure answers
};

// Calls the handler; FALSE when the handler declined (the _EX entries) and routing goes on.
using MsgThunk = BOOL (*)(CCmdTarget* pTarget, MsgCall& call);

// Messages the window layer does not name yet.
constexpr UINT kCtlColor = 0x0019; // the one entry every WM_CTLCOLORxxx reaches
constexpr UINT kCtlColorMsgBox = 0x0132;
constexpr UINT kNcMouseMove = 0x00A0;
constexpr UINT kNcLButtonDown = 0x00A1;
constexpr UINT kSysTimer = 0x0118;
// Registered messages have their number only at run time: the entry points at the variable.
constexpr UINT kRegisteredMessage = 0xC000;

} // namespace platform::afx

// The macros fill this by position, so the order of the fields has to stay in step with
// ORVANE_MSGMAP_ENTRY and with the closing entry in END_MESSAGE_MAP.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;   // control notification or command code
    // An entry for a single id has the same value here and in nLastID, so one range test serves
    // both kinds. Entries that don't depend on an id have 0 in both.
    UINT nID;     // first command id of the entry's range
    UINT nLastID; // last command id of the range
    // Null except in entries for registered messages, where the number is read through the pointer
    // at lookup, after the variable has been set.
    const UINT* pnRegistered;
    // Null only in the entry that closes a table.
    platform::afx::MsgThunk pfn;
};

struct AFX_MSGMAP {
    // A function rather than a pointer to the map, so the base's table is set up when it is first
    // asked for and the order in which source files are initialised doesn't matter.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handler calls with the framework's signatures; the deduced class C is wherever the member was
// declared, T the class whose map names it.
namespace platform::afx::msgmap {

// T and C are deduced separately because a map may name an inherited handler, whose pointer has
// the base class's type; a single parameter for both would fail to deduce. A void handler cannot
// decline, so the answer is TRUE.
template <class T, class C> BOOL Command(T* self, void (C::*pmf)()) {
    (self->*pmf)();
    return TRUE;
}
// The handler's own answer decides: FALSE lets the command go on to other targets, as
// OnMDIWindowCmd does for an id it doesn't know.
template <class T, class C> BOOL CommandEx(T* self, BOOL (C::*pmf)(UINT), UINT nID) {
    return (self->*pmf)(nID);
}
// The id is passed on because one handler serves the whole range and has to tell the commands
// apart.
template <class T, class C> BOOL CommandRange(T* self, void (C::*pmf)(UINT), UINT nID) {
    (self->*pmf)(nID);
    return TRUE;
}
// Takes no id, since the control is handling its own notification; FALSE leaves it to be routed
// further.
template <class T, class C> BOOL CommandReflectEx(T* self, BOOL (C::*pmf)()) {
    return (self->*pmf)();
}

// A handler that sets m_bContinueRouting passes the request on to the next target.
template <class T, class C> BOOL UpdateUI(T* self, void (C::*pmf)(CCmdUI*), void* pExtra) {
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    (self->*pmf)(pCmdUI);
    // Read before the reset below: a handler that leaves the flag alone counts as having handled
    // the request.
    const BOOL handled = !pCmdUI->m_bContinueRouting;
    // The same CCmdUI goes on to the next target, so a flag left set would make that target's
    // handler seem to decline as well.
    pCmdUI->m_bContinueRouting = FALSE;
    return handled;
}

// Gives a reference, so pExtra must be a live AFX_NOTIFY; every notification call below unpacks
// its header and result pointer through here.
inline AFX_NOTIFY& Notification(void* pExtra) {
    return *static_cast<AFX_NOTIFY*>(pExtra);
}

// The plain form without an id, used for ON_NOTIFY and for reflected notifications. The handler
// writes its answer through the LRESULT pointer, and routing stops here in any case.
template <class T, class C> BOOL Notify(T* self, void (C::*pmf)(NMHDR*, LRESULT*), void* pExtra) {
    (self->*pmf)(Notification(pExtra).pNMHDR, Notification(pExtra).pResult);
    return TRUE;
}
// Serves the reflected _EX entry only; ON_NOTIFY_EX goes through NotifyRangeEx because its
// handlers take the id first.
template <class T, class C> BOOL NotifyEx(T* self, BOOL (C::*pmf)(NMHDR*, LRESULT*), void* pExtra) {
    return (self->*pmf)(Notification(pExtra).pNMHDR, Notification(pExtra).pResult);
}
// Puts the control id in front of the header, so that one handler can serve several controls.
template <class T, class C>
BOOL NotifyRange(T* self, void (C::*pmf)(UINT, NMHDR*, LRESULT*), UINT nID, void* pExtra) {
    (self->*pmf)(nID, Notification(pExtra).pNMHDR, Notification(pExtra).pResult);
    return TRUE;
}
// Used for a single id as well as for a range: the handler's signature is the same in both, and
// its FALSE sends the notification on.
template <class T, class C>
BOOL NotifyRangeEx(T* self, BOOL (C::*pmf)(UINT, NMHDR*, LRESULT*), UINT nID, void* pExtra) {
    return (self->*pmf)(nID, Notification(pExtra).pNMHDR, Notification(pExtra).pResult);
}

// The answer is stored before TRUE is returned, since the BOOL says only that the message was
// handled and the value travels in the call.
template <class T, class C> BOOL Message(T* self, LRESULT (C::*pmf)(WPARAM, LPARAM), MsgCall& call) {
    call.result = (self->*pmf)(call.wParam, call.lParam);
    return TRUE;
}
// A message posted to a thread has no sender waiting for an answer, so the handler returns nothing
// and the result stays as it was.
template <class T, class C> BOOL ThreadMessage(T* self, void (C::*pmf)(WPARAM, LPARAM), MsgCall& call) {
    (self->*pmf)(call.wParam, call.lParam);
    return TRUE;
}

} // namespace platform::afx::msgmap

// The static function lets a derived class's map link to this one without an object; the virtual
// one lets a router holding a base pointer start at the object's own class. The macro leaves the
// access at protected, so members declared after it need their own specifier.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array that END_MESSAGE_MAP closes, so only entries may stand
// between the two. ThisClass is what the entries' lambdas cast their target to, and TheBaseClass
// is what the closing macro links to; naming the wrong base would cut the classes between out of
// the routing.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY orvaneEntries[] = {

// The all-zero entry marks the end, as the table carries no count. When the base class has no map
// of its own, the name finds the nearest ancestor's GetThisMessageMap, so the chain stays whole.
#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr, nullptr }                                                                         \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP orvaneMap = {&TheBaseClass::GetThisMessageMap, &orvaneEntries[0]};               \
    return &orvaneMap;                                                                                       \
    }

// One entry whose handler call is the statements given; `self` is the object as ThisClass and
// `call` the message.
#define ORVANE_MSGMAP_ENTRY(message, code, id, lastId, registered, ...)                                      \
    {message,                                                                                                \
     code,                                                                                                   \
     id,                                                                                                     \
     lastId,                                                                                                 \
     registered,                                                                                             \
     [](CCmdTarget* orvaneTarget, [[maybe_unused]] ::platform::afx::MsgCall& call) -> BOOL {                 \
         [[maybe_unused]] auto* self = static_cast<ThisClass*>(orvaneTarget);                                \
         __VA_ARGS__                                                                                         \
     }},

// A window message whose handler returns nothing, and one whose answer the procedure returns.
#define ORVANE_ON_WM(message, ...) ORVANE_MSGMAP_ENTRY(message, 0, 0, 0, nullptr, __VA_ARGS__; return TRUE;)
// The static_cast takes numeric answers such as BOOL, int or UINT; a handler that returns a handle
// needs a reinterpret_cast within the expression given. The variadic parameter lets that
// expression contain commas.
#define ORVANE_ON_WM_RESULT(message, ...)                                                                    \
    ORVANE_MSGMAP_ENTRY(message, 0, 0, 0, nullptr, call.result = static_cast<LRESULT>(__VA_ARGS__);          \
                        return TRUE;)

// The handler takes no arguments and always ends the routing; one that may decline belongs in
// ON_COMMAND_EX.
#define ON_COMMAND(id, memberFxn)                                                                            \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr,                                             \
                        return ::platform::afx::msgmap::Command(self, memberFxn);)
// The id comes from the call rather than from the entry, so the handler sees the command that
// actually arrived.
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr,                                             \
                        return ::platform::afx::msgmap::CommandEx(self, memberFxn, call.nID);)
// Both ends belong to the range, and the void handler claims every id in it.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr,                                         \
                        return ::platform::afx::msgmap::CommandRange(self, memberFxn, call.nID);)
// Shares CommandEx with the single-id form: the two differ only in the last id, and the handler
// can turn down ids within the range.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr,                                         \
                        return ::platform::afx::msgmap::CommandEx(self, memberFxn, call.nID);)
// Matches the same id as ON_COMMAND but under the code CN_UPDATE_COMMAND_UI, so a command's action
// and its enabled state are separate entries.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr,                                   \
                        return ::platform::afx::msgmap::UpdateUI(self, memberFxn, call.pExtra);)
// One handler sets the state of every command in the range; it can read which one from the CCmdUI,
// as no id is passed separately.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, nullptr,                               \
                        return ::platform::afx::msgmap::UpdateUI(self, memberFxn, call.pExtra);)

// Control notifications by WM_COMMAND, to the parent and reflected to the control itself.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                               \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), id, id, nullptr,                         \
                        return ::platform::afx::msgmap::Command(self, memberFxn);)
// For controls with consecutive ids that send the same notification; the handler gets the id of
// the one that sent it.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                 \
    ORVANE_MSGMAP_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), id, idLast, nullptr,                     \
                        return ::platform::afx::msgmap::CommandRange(self, memberFxn, call.nID);)
// Adding WM_REFLECT_BASE keeps a control's own notifications apart from those its children send it
// by WM_COMMAND. The ids are 0 because the receiver is the control itself.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                           \
    ORVANE_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, nullptr,         \
                        return ::platform::afx::msgmap::Command(self, memberFxn);)
// Returning FALSE here leaves the notification unclaimed by the control, so that routing can go
// on.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                        \
    ORVANE_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, nullptr,         \
                        return ::platform::afx::msgmap::CommandReflectEx(self, memberFxn);)
// BN_CLICKED is 0, the same code a menu choice carries in WM_COMMAND, so a button and a menu item
// that share an id look alike by code.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// Notifications by WM_NOTIFY.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                \
    ORVANE_MSGMAP_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id, nullptr,                          \
                        return ::platform::afx::msgmap::Notify(self, memberFxn, call.pExtra);)
// The code is cut to 16 bits: NM_CLICK, which is -2, is stored as 0xFFFE, so a lookup has to
// narrow the incoming code in the same way before it compares.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                             \
    ORVANE_MSGMAP_ENTRY(                                                                                     \
        WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id, nullptr,                                          \
        return ::platform::afx::msgmap::NotifyRangeEx(self, memberFxn, call.nID, call.pExtra);)
// The void handler claims the notification for every control in the range.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                  \
    ORVANE_MSGMAP_ENTRY(                                                                                     \
        WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast, nullptr,                                      \
        return ::platform::afx::msgmap::NotifyRange(self, memberFxn, call.nID, call.pExtra);)
// The handler can decline for some controls of the range by returning FALSE, after looking at the
// id.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                               \
    ORVANE_MSGMAP_ENTRY(                                                                                     \
        WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast, nullptr,                                      \
        return ::platform::afx::msgmap::NotifyRangeEx(self, memberFxn, call.nID, call.pExtra);)
// The control handles its own WM_NOTIFY, so the handler receives the header and result pointer but
// no id.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                            \
    ORVANE_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0, nullptr,          \
                        return ::platform::afx::msgmap::Notify(self, memberFxn, call.pExtra);)
// The one entry built on NotifyEx: no id, and the handler's answer decides whether the
// notification goes further.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                         \
    ORVANE_MSGMAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0, nullptr,          \
                        return ::platform::afx::msgmap::NotifyEx(self, memberFxn, call.pExtra);)

// User-defined, registered and thread messages.
#define ON_MESSAGE(message, memberFxn)                                                                       \
    ORVANE_MSGMAP_ENTRY(message, 0, 0, 0, nullptr,                                                           \
                        return ::platform::afx::msgmap::Message(self, memberFxn, call);)
// Takes a variable, not a number: its address is stored in a static table, so the variable has to
// live as long as the program. kRegisteredMessage in the message field only marks the entry as one
// to resolve through that pointer.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    ORVANE_MSGMAP_ENTRY(::platform::afx::kRegisteredMessage, 0, 0, 0, &(nMessageVariable),                   \
                        return ::platform::afx::msgmap::Message(self, memberFxn, call);)
// The entry has the same shape as one for ON_MESSAGE; only the handler's void return type differs,
// and the compiler rejects one kind given to the other.
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                \
    ORVANE_MSGMAP_ENTRY(message, 0, 0, 0, nullptr,                                                           \
                        return ::platform::afx::msgmap::ThreadMessage(self, memberFxn, call);)
// Joins the run-time number of ON_REGISTERED_MESSAGE with the void handler of ON_THREAD_MESSAGE,
// so the same rule for the variable's lifetime holds.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                            \
    ORVANE_MSGMAP_ENTRY(::platform::afx::kRegisteredMessage, 0, 0, 0, &(nMessageVariable),                   \
                        return ::platform::afx::msgmap::ThreadMessage(self, memberFxn, call);)
