#pragma once
// One enumeration of the network provider's children of a container, entry by entry. Both the
// search's tree walk and the tree's population read levels this way.

#include "platform/net/Net.h"

#include <functional>

namespace engine {

// Opens an enumeration of the container's children (null: the top of the network) and hands each
// entry to onEntry in the provider's order until the enumeration ends or onEntry returns false.
// An entry larger than the buffer grows it, so none is dropped. False when the enumeration could
// not be opened. onEntry may run enumerations of its own.
bool ForEachNetResource(LPNETRESOURCEW container, const std::function<bool(const NETRESOURCEW&)>& onEntry);

} // namespace engine
