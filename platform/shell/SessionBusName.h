#pragma once
// Whether a name has an owner on the user's session bus: the desktop's file manager, before the
// shell asks it for an entry's properties. The bus is the one DBUS_SESSION_BUS_ADDRESS names, else
// the user's own socket in the runtime folder; no bus is ever started for the question. Every
// step waits at most the limit, so a bus that does not answer costs a bounded wait, never a hang.
// Thread-safe.

#include <chrono>

namespace platform::shell {

bool SessionBusNameHasOwner(const char* name, std::chrono::milliseconds limit);

} // namespace platform::shell
