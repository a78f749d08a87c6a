// A store whose file cannot be written: the program starts with what the file holds where it can
// be read, keeps every change in memory for the session (keys too), says once why, and leaves the
// file as it was. The cases a user meets: its folder's place taken by a file, a folder where its
// journal goes, the file or its folder made read-only, a read-only mount, a disk that fills up
// while the program runs. Tests run as root, whom modes do not stop: the read-only cases run in a
// child that drops to an unprivileged user or mounts in a namespace of its own.

#include "tests/registry/RegistryFixture.h"
#include "tests/support/CheckInChild.h"

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::CheckInChild;
using testsupport::OwnMounts;

constexpr uid_t kUnprivileged = 65534;

class RegistryUnwritableTest : public RegistryTest {
protected:
    fs::path Folder() const { return m_dir.Path() / "orvane"; }
    fs::path StoreFile() const { return Folder() / "registry.db"; }

    // The settings an earlier session left, closed so that everything is in the one file.
    void LeaveSettings() {
        UseStoreIn(Folder());
        HKEY key = Create(L"Software\\Settings");
        ASSERT_EQ(SetDword(key, L"Threads", 8), ERROR_SUCCESS);
        RegCloseKey(key);
        platform::registry::ReopenStore();
    }

    // The program's next start; what went wrong, empty when nothing did. Written as text so that a
    // child can hand it back.
    static std::string StartAndKeepSettings(bool earlierSettings, const std::wstring& reason) {
        std::string wrong;
        const auto expect = [&](bool holds, const char* what) {
            if (!holds)
                wrong += std::string(what) + "; ";
        };
        HKEY key = nullptr;
        const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Settings", 0, KEY_ALL_ACCESS, &key);
        if (earlierSettings) {
            expect(opened == ERROR_SUCCESS && QueryDword(key, L"Threads") == 8,
                   "the earlier settings are read");
        } else {
            expect(opened == ERROR_FILE_NOT_FOUND, "a start on defaults");
        }
        RegCloseKey(key);
        const std::wstring told = platform::registry::TakeUnwritableStore();
        expect(told.find(reason) != std::wstring::npos,
               ("the reason is told (" + platform::text::WideToUtf8(told) + ")").c_str());
        key = Create(L"Software\\Settings\\Toolbar");
        expect(SetDword(key, L"Shown", 1) == ERROR_SUCCESS, "a change is kept");
        expect(QueryDword(key, L"Shown") == 1, "a change reads back");
        RegCloseKey(key);
        expect(platform::registry::TakeUnwritableStore().empty(), "told once");
        platform::registry::ReopenStore();
        return wrong;
    }

    // The earlier settings only, as the file holds them once the fault is gone.
    void ExpectFileUnchanged() {
        UseStoreIn(Folder());
        HKEY key = nullptr;
        ASSERT_EQ(Open(L"Software\\Settings", key, KEY_READ), ERROR_SUCCESS);
        EXPECT_EQ(QueryDword(key, L"Threads"), 8u);
        EXPECT_EQ(SubKeys(key), std::vector<std::wstring>{});
        RegCloseKey(key);
        EXPECT_TRUE(platform::registry::TakeUnwritableStore().empty());
    }
};

TEST_F(RegistryUnwritableTest, AStoreThatCannotBeWrittenIsReadIntoMemoryAndToldOnce) {
    struct Case {
        const char* what;
        bool earlierSettings;
        std::function<void(const fs::path& folder)> fault;
        std::wstring reason;
    };
    const Case cases[] = {
        {"a file where its folder goes", false,
         [](const fs::path& folder) {
             fs::remove_all(folder);
             std::ofstream(folder) << "not a folder";
         },
         L"cannot make its folder"},
        {"a folder where its write-ahead journal goes", true,
         [](const fs::path& folder) { fs::create_directory(folder / "registry.db-wal"); }, L"registry.db"},
        {"a folder where its shared index goes", true,
         [](const fs::path& folder) { fs::create_directory(folder / "registry.db-shm"); }, L"registry.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        LeaveSettings();
        c.fault(Folder());
        UseStoreIn(Folder());
        EXPECT_EQ(StartAndKeepSettings(c.earlierSettings, c.reason), "");
        if (c.earlierSettings) {
            fs::remove_all(Folder() / "registry.db-wal");
            fs::remove_all(Folder() / "registry.db-shm");
            ExpectFileUnchanged();
        }
    }
}

TEST_F(RegistryUnwritableTest, AReadOnlyFileFolderOrMountKeepsTheSettingsInMemory) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& folder)> fault; // in the child
    };
    const Case cases[] = {
        {"a read-only file",
         [](const fs::path& folder) {
             return chmod((folder / "registry.db").c_str(), 0444) == 0 && setgid(kUnprivileged) == 0 &&
                    setuid(kUnprivileged) == 0;
         }},
        {"a read-only folder",
         [](const fs::path& folder) {
             return chmod(folder.c_str(), 0555) == 0 && setgid(kUnprivileged) == 0 &&
                    setuid(kUnprivileged) == 0;
         }},
        {"a read-only mount",
         [](const fs::path& folder) {
             return OwnMounts() && mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         }},
    };
    ASSERT_EQ(chmod(m_dir.Path().c_str(), 0755), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        LeaveSettings();
        for (const fs::path& file : {Folder(), StoreFile()})
            ASSERT_EQ(chown(file.c_str(), kUnprivileged, kUnprivileged), 0);
        EXPECT_EQ(CheckInChild([&] { return c.fault(Folder()); },
                               [] { return StartAndKeepSettings(true, L"registry.db"); }),
                  "");
        ExpectFileUnchanged();
    }
}

// The disk fills while the program runs: the write it refuses is made in memory, and the settings
// stay there from then on.
TEST_F(RegistryUnwritableTest, AWriteTheFullDiskRefusesIsKeptInMemory) {
    const std::string wrong = CheckInChild(
        [&] {
            return fs::create_directories(Folder()) && testsupport::MountSmallDisk(Folder().c_str(), "1m");
        },
        [&] {
            UseStoreIn(Folder());
            HKEY key = Create(L"Software\\Settings");
            std::string failed;
            if (SetDword(key, L"Threads", 8) != ERROR_SUCCESS)
                failed += "the first write failed; ";
            {
                std::ofstream filler(Folder() / "filler", std::ios::binary);
                const std::string block(64 * 1024, 'x');
                while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
                    ;
            }
            const std::wstring large(100'000, L'w');
            if (SetString(key, L"Large", large) != ERROR_SUCCESS)
                failed += "the write the disk refused failed; ";
            DWORD type = 0;
            std::vector<BYTE> stored;
            if (platform::registry::StoredValue(key, L"Large", type, stored) != ERROR_SUCCESS ||
                stored.size() != (large.size() + 1) * 2 || QueryDword(key, L"Threads") != 8)
                failed += "the settings do not read back; ";
            if (SetDword(key, L"Threads", 9) != ERROR_SUCCESS || QueryDword(key, L"Threads") != 9)
                failed += "a later write is not kept; ";
            if (platform::registry::TakeUnwritableStore().find(L"full") == std::wstring::npos)
                failed += "the full disk is not told; ";
            RegCloseKey(key);
            return failed;
        });
    EXPECT_EQ(wrong, "");
}

} // namespace
