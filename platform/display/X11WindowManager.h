#pragma once
// The X11 display as a client of whatever window manager runs on the server (EWMH and ICCCM):
// whether one runs and how thick its frames are, the states it keeps for a window (maximised,
// iconic) and the requests that ask it for them, and what each window tells a manager about itself
// (class, name, icon, kind, owner, process). Without a manager nothing is asked: the display places
// and hides windows itself.

#include "platform/display/Display.h"

#include <optional>
#include <string>

#include <X11/Xlib.h>

namespace platform::display {

// What the window manager keeps of a window, as its properties say.
struct ManagedState {
    bool maximized = false;
    bool minimized = false;
    bool operator==(const ManagedState&) const = default;
};

class X11WindowManager {
public:
    // Listens on the root window for a manager arriving.
    X11WindowManager(::Display* display, ::Window root);
    X11WindowManager(const X11WindowManager&) = delete;
    X11WindowManager& operator=(const X11WindowManager&) = delete;

    // A manager that follows EWMH runs now (its check window names itself).
    bool Running() const { return m_check != 0; }
    // On the event thread: true when the event may tell of a manager arriving or leaving; the
    // answer is then found anew.
    bool Changes(const XEvent& event);
    // The frame the manager puts around a decorated window, asked of it for a window never shown
    // (waiting at most a second); none when no manager runs or it does not answer such questions.
    std::optional<RECT> ProbeFrame() const;

    // Once, for a new window: its class, machine and process.
    void Introduce(::Window window) const;
    // Before the window is mapped: what kind of window it is, whose it is, its title and its icon.
    void Describe(::Window window, const WindowPlacement& placement, ::Window owner) const;
    // A desktop bar's strip that other windows keep clear of (_NET_WM_STRUT_PARTIAL, and the older
    // _NET_WM_STRUT for managers that know only that); none takes it away.
    void SetStrut(::Window window, const std::optional<EdgeReservation>& reserved) const;
    void SetTitle(::Window window, const std::wstring& title) const;
    void SetIcon(::Window window, const gdi::Surface* icon) const;
    // Moves and sizes a window, a mapped one that a manager keeps through the manager: the corner
    // of its frame at the corner of the rectangle, the X11 window of the size.
    void MoveResize(::Window window, const RECT& outer, SIZE size) const;
    // Asks the manager to set the frame it would put around the window (as the window is now
    // described) before the window is mapped.
    void RequestFrame(::Window window) const;
    // The frame the manager says it put around the window; none when it says nothing.
    std::optional<RECT> Frame(::Window window) const;
    bool IsFrameChange(const XPropertyEvent& event) const { return event.atom == m_frameExtents; }

    // Before the window is mapped: the state it is to come up in.
    void SetInitialState(::Window window, bool maximized, bool minimized) const;
    // A mapped window: asks the manager to maximise it or to take the maximised state back.
    void RequestMaximized(::Window window, bool maximized) const;
    // The state the manager keeps of the window now.
    ManagedState State(::Window window) const;
    // The property event is about a state the manager keeps of a window.
    bool IsStateChange(const XPropertyEvent& event) const;

private:
    // The manager's check window, or 0 when none runs.
    ::Window FindCheckWindow() const;

    ::Display* m_display;
    ::Window m_root;
    ::Window m_check = 0;
    Atom m_supportingCheck;
    Atom m_netWmState;
    Atom m_maximizedVert;
    Atom m_maximizedHorz;
    Atom m_hidden;
    Atom m_wmState;
    Atom m_frameExtents;
    Atom m_requestFrameExtents;
    Atom m_supported;
    Atom m_utf8String;
    Atom m_netWmName;
    Atom m_netWmIcon;
    Atom m_netWmPid;
    Atom m_windowType;
    Atom m_typeNormal;
    Atom m_typeDialog;
    Atom m_typeUtility;
    Atom m_typeDock;
    Atom m_strut;
    Atom m_strutPartial;
    Atom m_motifHints;
    Atom m_moveResize;
    std::string m_host;
};

} // namespace platform::display
