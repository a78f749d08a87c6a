// Writes its arguments, each ended by a NUL, then the numbers of the descriptors it holds open
// beyond the standard three, one per line after a line "fds", to the file ORVANE_FAKE_OPENER_LOG
// names. Exits 0, or 2 when there is nowhere to write.

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>

int main(int argc, char** argv) {
    const char* log = std::getenv("ORVANE_FAKE_OPENER_LOG");
    if (!log)
        return 2;
    std::string record;
    for (int i = 1; i < argc; ++i) {
        record += argv[i];
        record.push_back('\0');
    }
    record += "fds\n";
    if (DIR* fds = opendir("/proc/self/fd")) {
        const int own = dirfd(fds);
        while (dirent* entry = readdir(fds)) {
            const int fd = std::atoi(entry->d_name);
            if (entry->d_name[0] != '.' && fd > 2 && fd != own)
                record += std::to_string(fd) + "\n";
        }
        closedir(fds);
    }
    FILE* out = std::fopen(log, "wb");
    if (!out)
        return 2;
    std::fwrite(record.data(), 1, record.size(), out);
    return std::fclose(out) == 0 ? 0 : 2;
}
