#pragma once
// Asks the network for a window on a worker thread, so that the window goes on painting and
// taking input while a server is slow to answer. Queries are asked one at a time, in the order
// they came; each answer is posted to the window as its message, wParam the query's ticket, and
// the window takes it with Take on its own thread.
//
// Close (and the destructor) drops the queries not asked yet and the answers not taken, and
// waits for nothing: a query being asked finishes on the worker, which then posts nothing and
// ends by itself. The worker holds only the query's own copy of its texts, never the window.

#include "engine/TreePopulation.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <optional>

class CNetworkReader {
public:
    CNetworkReader();
    ~CNetworkReader();
    CNetworkReader(const CNetworkReader&) = delete;
    CNetworkReader& operator=(const CNetworkReader&) = delete;

    // Queues the query; its answer comes to the window as the message with the returned ticket.
    UINT_PTR Ask(HWND hWnd, UINT nMessage, engine::NetworkQuery query);
    // The ticket's answer, once; nothing when it has not come, was taken or was dropped.
    std::optional<engine::NetworkAnswer> Take(UINT_PTR nTicket);
    // Forgets every query and answer; later queries start afresh.
    void Close();

private:
    struct Shared;

    static void Work(const std::shared_ptr<Shared>& shared);
    static void Abandon(Shared& shared);

    std::shared_ptr<Shared> m_shared;
};
