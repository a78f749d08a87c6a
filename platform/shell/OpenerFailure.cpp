/*
 * Carries an opener's failure to a window through a message that can hold only numbers: the
 * failure waits in a locked map under an id, the id travels as wParam, and TakeOpenerFailure
 * exchanges it for the failure.
 */
#include "platform/shell/OpenerFailure.h"

#include "platform/user/MessageApi.h"

#include <map>
#include <mutex>

namespace platform::shell {
namespace {

struct Posted {
    std::mutex mutex;
    WPARAM next = 1;
    std::map<WPARAM, OpenerFailure> failures;
};

// Never destroyed: a reaping thread may post while the program's statics are torn down.
Posted& PostedFailures() {
    static Posted* posted = new Posted;
    return *posted;
}

} // namespace

std::wstring OpenerFailure::Reason() const {
    std::wstring reason = L"The desktop's opener ended with exit status " + std::to_wstring(status);
    reason += errorLine.empty() ? L"." : L": " + errorLine;
    return reason;
}

UINT OpenerFailedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"OrvaneOpenerFailed");
    return message;
}

void PostOpenerFailure(HWND owner, OpenerFailure failure) {
    Posted& state = PostedFailures();
    WPARAM id = 0;
    {
        std::lock_guard lock(state.mutex);
        id = state.next++;
        state.failures.emplace(id, std::move(failure));
    }
    // The lock is released by now, as TakeOpenerFailure takes the same mutex. When the post fails
    // no window will ask for the id, so the entry is taken out here rather than left in the map.
    if (!::PostMessageW(owner, OpenerFailedMessage(), id, 0))
        TakeOpenerFailure(id);
}

std::optional<OpenerFailure> TakeOpenerFailure(WPARAM id) {
    Posted& state = PostedFailures();
    std::lock_guard lock(state.mutex);
    const auto found = state.failures.find(id);
    if (found == state.failures.end())
        return std::nullopt;
    OpenerFailure failure = std::move(found->second);
    state.failures.erase(found);
    return failure;
}

} // namespace platform::shell
