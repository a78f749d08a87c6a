#include "app/NetworkReader.h"

#include "platform/user/MessageApi.h"
#include "platform/user/WinUser.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

// What the reader and its worker share; the worker keeps it alive for as long as it runs.
struct CNetworkReader::Shared {
    struct Query {
        UINT_PTR ticket = 0;
        HWND hWnd = nullptr;
        UINT message = 0;
        engine::NetworkQuery query;
    };

    std::mutex lock;
    std::deque<Query> waiting;
    std::map<UINT_PTR, engine::NetworkAnswer> answers;
    UINT_PTR lastTicket = 0;
    bool working = false; // a worker runs, and will take what is queued
    bool closed = false;
};

CNetworkReader::CNetworkReader() : m_shared(std::make_shared<Shared>()) {}

CNetworkReader::~CNetworkReader() {
    Abandon(*m_shared);
}

void CNetworkReader::Abandon(Shared& shared) {
    const std::lock_guard<std::mutex> hold(shared.lock);
    shared.closed = true;
    shared.waiting.clear();
    shared.answers.clear();
}

void CNetworkReader::Close() {
    Abandon(*m_shared);
    m_shared = std::make_shared<Shared>();
}

UINT_PTR CNetworkReader::Ask(HWND hWnd, UINT nMessage, engine::NetworkQuery query) {
    const std::lock_guard<std::mutex> hold(m_shared->lock);
    const UINT_PTR ticket = ++m_shared->lastTicket;
    m_shared->waiting.push_back({ticket, hWnd, nMessage, std::move(query)});
    if (!m_shared->working) {
        // The worker waits for the lock held here, so it cannot end before it is counted.
        std::thread(Work, m_shared).detach();
        m_shared->working = true;
    }
    return ticket;
}

std::optional<engine::NetworkAnswer> CNetworkReader::Take(UINT_PTR nTicket) {
    const std::lock_guard<std::mutex> hold(m_shared->lock);
    const auto found = m_shared->answers.find(nTicket);
    if (found == m_shared->answers.end())
        return std::nullopt;
    std::optional<engine::NetworkAnswer> answer(std::move(found->second));
    m_shared->answers.erase(found);
    return answer;
}

void CNetworkReader::Work(const std::shared_ptr<Shared>& shared) {
    std::unique_lock<std::mutex> hold(shared->lock);
    while (!shared->closed && !shared->waiting.empty()) {
        Shared::Query next = std::move(shared->waiting.front());
        shared->waiting.pop_front();
        hold.unlock();
        engine::NetworkAnswer answer = engine::AskNetwork(next.query);
        hold.lock();
        if (shared->closed)
            break;
        shared->answers.insert_or_assign(next.ticket, std::move(answer));
        // Under the lock: Close, which the window calls before it goes, cannot come between.
        ::PostMessageW(next.hWnd, next.message, next.ticket, 0);
    }
    shared->working = false;
}
