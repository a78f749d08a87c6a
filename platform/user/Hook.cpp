#include "platform/user/Hook.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/Thread.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Hook {
    HHOOK handle;
    int kind;
    DWORD threadId;
    HOOKPROC proc;
};

struct HookTable {
    std::mutex mutex;
    std::vector<Hook> hooks; // in the order they were installed
    ULONG_PTR nextHandle = 0x20000;
};

HookTable& Table() {
    static auto* table = new HookTable;
    return *table;
}

// Most messages pass through threads that hook nothing, so they skip the lock.
std::atomic<int> g_hookCount{0};

// The hook running on this thread: CallNextHookEx goes on from it whatever handle it is given,
// so a procedure that passes null still reaches the rest of its chain.
thread_local HHOOK t_running = nullptr;

LRESULT Run(const Hook& hook, int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK outer = std::exchange(t_running, hook.handle);
    const LRESULT result = hook.proc(code, wParam, lParam);
    t_running = outer;
    return result;
}

bool IsSupported(int kind) {
    return kind == WH_MOUSE || kind == WH_KEYBOARD || kind == WH_GETMESSAGE || kind == WH_CALLWNDPROC;
}

// The hook that runs after `after` in its chain (the newest when after is null), or none. The
// table is read afresh at each step, so a hook may unhook itself or others while the chain runs.
std::optional<Hook> NextInChain(int kind, DWORD threadId, HHOOK after) {
    HookTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.hooks.rbegin();
    if (after != nullptr) {
        it = std::find_if(table.hooks.rbegin(), table.hooks.rend(),
                          [after](const Hook& h) { return h.handle == after; });
        if (it == table.hooks.rend()) {
            return std::nullopt;
        }
        ++it;
    }
    const auto found = std::find_if(it, table.hooks.rend(),
                                    [&](const Hook& h) { return h.kind == kind && h.threadId == threadId; });
    return found == table.hooks.rend() ? std::nullopt : std::optional<Hook>(*found);
}

} // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
    if (!IsSupported(idHook) || lpfn == nullptr) {
        SetLastError(lpfn == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (dwThreadId == 0) {
        dwThreadId = GetCurrentThreadId();
    }
    HookTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto handle = reinterpret_cast<HHOOK>(table.nextHandle++);
    table.hooks.push_back(Hook{handle, idHook, dwThreadId, lpfn});
    ++g_hookCount;
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
    HookTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (std::erase_if(table.hooks, [hhk](const Hook& h) { return h.handle == hhk; }) == 0) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    --g_hookCount;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
    if (t_running != nullptr) {
        hhk = t_running;
    }
    std::optional<Hook> current;
    {
        HookTable& table = Table();
        std::lock_guard lock(table.mutex);
        const auto it = std::find_if(table.hooks.begin(), table.hooks.end(),
                                     [hhk](const Hook& h) { return h.handle == hhk; });
        if (it != table.hooks.end()) {
            current = *it;
        }
    }
    if (!current) {
        return 0;
    }
    const auto next = NextInChain(current->kind, current->threadId, hhk);
    return next ? Run(*next, nCode, wParam, lParam) : 0;
}

namespace platform::user {

LRESULT CallHooks(int idHook, int code, WPARAM wParam, LPARAM lParam) {
    if (g_hookCount == 0) {
        return 0;
    }
    const auto first = NextInChain(idHook, GetCurrentThreadId(), nullptr);
    return first ? Run(*first, code, wParam, lParam) : 0;
}

void CallWndProcHooks(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_hookCount == 0) {
        return;
    }
    CWPSTRUCT cwp{lParam, wParam, message, hwnd};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&cwp));
}

} // namespace platform::user
