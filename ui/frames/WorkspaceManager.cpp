/*
 * Keeps one raw, non-owning pointer per slot in a function-local array, which is zeroed on first
 * use and so is ready even for managers constructed during static initialization.
 */
#include "ui/frames/WorkspaceManager.h"

#include <array>

namespace {

std::array<CQXVPWorkspaceManager*, static_cast<size_t>(CQXVPWorkspaceManager::Slot::Count)>& Slots() {
    static std::array<CQXVPWorkspaceManager*, static_cast<size_t>(CQXVPWorkspaceManager::Slot::Count)>
        slots{};
    return slots;
}

} // namespace

CQXVPWorkspaceManager::CQXVPWorkspaceManager(Slot slot) : m_slot(slot) {
    Slots()[static_cast<size_t>(slot)] = this;
}

CQXVPWorkspaceManager::~CQXVPWorkspaceManager() {
    // A manager that was replaced must not clear its successor's entry.
    if (Slots()[static_cast<size_t>(m_slot)] == this)
        Slots()[static_cast<size_t>(m_slot)] = nullptr;
}

CQXVPWorkspaceManager* CQXVPWorkspaceManager::Get(Slot slot) {
    return Slots()[static_cast<size_t>(slot)];
}
