/*
 * Picks the first usable address and widens it to its last-field block by masking alone.
 */
#include "app/OwnAddressRange.h"

namespace {

constexpr DWORD kLoopbackNet = 0x7F000000;
constexpr DWORD kClassAMask = 0xFF000000;
constexpr DWORD kLastFieldMask = 0xFFFFFF00;

} // namespace

std::optional<ProposedAddresses> ProposeAddresses(const std::vector<DWORD>& interfaceAddresses) {
    for (const DWORD address : interfaceAddresses) {
        if (address == 0 || (address & kClassAMask) == kLoopbackNet)
            continue;
        const DWORD net = address & kLastFieldMask;
        return ProposedAddresses{net, net | 0xFF, net};
    }
    return std::nullopt;
}
