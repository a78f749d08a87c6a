#pragma once
// The version stamp of the saved workspace state, read into a plain record before the workspace
// takes it: the stamp decides how the rest of the state is read (the data version of the bars'
// forms, whether a docking layout is there at all), so it is read apart from everything it governs.
// User-interface thread only.

#include "platform/base/String.h"

#include <optional>

// Each part absent when it cannot be read; the workspace keeps its own value of that part then.
struct QXVWorkspaceVersionStoredState {
    std::optional<int> nMajor;
    std::optional<int> nMinor;
};

// The stamp in the section; absent without the section.
std::optional<QXVWorkspaceVersionStoredState> ReadWorkspaceVersionStoredState(const CString& strSection);
