#pragma once
// Another running instance in the middle of a write, for the tests of the store's lock: a process
// with a connection of its own that takes the write lock when told, changes the "Threads" value to
// 42 without committing, and keeps the lock until told to commit or until it is killed. It holds
// the lock either as a writer in WAL mode, which readers pass, or in the exclusive locking mode,
// which shuts readers out too. Commands and answers go over pipes, so nothing waits on the clock;
// an answer that does not come within ten seconds counts as a refusal.

#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace registrytest {

class StoreLockHolder {
public:
    explicit StoreLockHolder(const std::filesystem::path& file) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            Serve(file, toChild[0], fromChild[1]);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_commands = toChild[1];
        m_answers = fromChild[0];
    }
    ~StoreLockHolder() {
        Die();
        close(m_commands);
        close(m_answers);
    }
    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

    bool Hold() { return Ask('h'); }
    bool HoldShuttingOutReaders() { return Ask('x'); }
    bool Commit() { return Ask('c'); }
    void Die() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    [[noreturn]] static void Serve(const std::filesystem::path& file, int commands, int answers) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(1);
        constexpr const char* kChange = "UPDATE vals SET data = x'2A000000' WHERE name = 'Threads'";
        char command = 0;
        while (read(commands, &command, 1) == 1) {
            const std::string sql = command == 'h'   ? std::string("BEGIN IMMEDIATE; ") + kChange
                                    : command == 'x' ? std::string("PRAGMA locking_mode=EXCLUSIVE; "
                                                                   "BEGIN EXCLUSIVE; ") +
                                                           kChange
                                                     : std::string("COMMIT");
            const char answer =
                sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            if (write(answers, &answer, 1) != 1)
                break;
        }
        _exit(0);
    }

    bool Ask(char command) {
        if (m_pid <= 0 || write(m_commands, &command, 1) != 1)
            return false;
        pollfd answer{m_answers, POLLIN, 0};
        char reply = 0;
        return poll(&answer, 1, 10'000) == 1 && read(m_answers, &reply, 1) == 1 && reply == 'y';
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_answers = -1;
};

} // namespace registrytest
