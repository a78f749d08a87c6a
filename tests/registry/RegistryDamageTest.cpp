// A damaged store in the program's place: a file cut short, a file of other bytes, a folder. Each
// is moved aside with its companions, never deleted, a fresh store takes its place and keeps what
// is set from then on, and where the old one went is answered once.

#include "tests/registry/RegistryFixture.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;

std::string FileContents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteDamage(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class RegistryDamageTest : public RegistryTest {
public:
    fs::path StoreFile() const { return m_dir.Path() / "registry.db"; }

    // A store of a few settings, closed so that everything is in the one file.
    void MakeStore() {
        HKEY key = Create(L"Software\\Settings");
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(SetString(key, (L"Value" + std::to_wstring(i)).c_str(), std::wstring(100, L'x')),
                      ERROR_SUCCESS);
        RegCloseKey(key);
        platform::registry::ReopenStore();
    }

    // The program at its next start: it reads a setting, then keeps one. Answers where the damaged
    // store went.
    fs::path StartAndKeepASetting() {
        HKEY key = nullptr;
        EXPECT_EQ(Open(L"Software\\Settings", key, KEY_READ), ERROR_FILE_NOT_FOUND) << "a fresh store";
        const fs::path moved = platform::registry::TakeMovedAsideStore();
        key = Create(L"Software\\Settings");
        EXPECT_EQ(SetDword(key, L"Threads", 4), ERROR_SUCCESS);
        RegCloseKey(key);
        platform::registry::ReopenStore();
        EXPECT_EQ(Open(L"Software\\Settings", key, KEY_READ), ERROR_SUCCESS);
        EXPECT_EQ(QueryDword(key, L"Threads"), 4u);
        RegCloseKey(key);
        return moved;
    }
};

TEST_F(RegistryDamageTest, ADamagedStoreIsMovedAsideWithItsCompanionsAndAFreshOneKeepsNewSettings) {
    struct Case {
        const char* what;
        std::function<void(RegistryDamageTest&)> damage;
    };
    const Case cases[] = {
        {"cut short",
         [](RegistryDamageTest& test) {
             test.MakeStore();
             fs::resize_file(test.StoreFile(), fs::file_size(test.StoreFile()) / 2);
         }},
        {"other bytes, with a journal beside it",
         [](RegistryDamageTest& test) {
             std::mt19937 random(7);
             std::string bytes(20'000, '\0');
             for (char& byte : bytes)
                 byte = static_cast<char>(random());
             WriteDamage(test.StoreFile(), bytes);
             WriteDamage(fs::path(test.StoreFile().string() + "-wal"), "journal");
             WriteDamage(fs::path(test.StoreFile().string() + "-shm"), "index");
         }},
        {"a folder",
         [](RegistryDamageTest& test) {
             fs::create_directory(test.StoreFile());
             WriteDamage(test.StoreFile() / "inside.txt", "kept");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseStoreIn(m_dir.Path());
        fs::remove_all(m_dir.Path());
        fs::create_directories(m_dir.Path());
        c.damage(*this);
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir.Path()))
            if (entry.is_regular_file())
                before[fs::relative(entry.path(), m_dir.Path()).string()] = FileContents(entry.path());

        const fs::path moved = StartAndKeepASetting();
        ASSERT_EQ(moved.parent_path(), m_dir.Path());
        EXPECT_TRUE(moved.filename().string().starts_with("registry.db.damaged-")) << moved;
        // Everything that was there is still there, under the name it was moved to.
        for (const auto& [name, bytes] : before) {
            const fs::path now =
                m_dir.Path() / (moved.filename().string() + name.substr(std::string("registry.db").size()));
            EXPECT_EQ(FileContents(now), bytes) << name << " was not kept as " << now;
        }
    }
}

TEST_F(RegistryDamageTest, WhereTheDamagedStoreWentIsAnsweredOnce) {
    WriteDamage(StoreFile(), std::string(5000, 'z'));
    HKEY key = Create(L"Software\\Settings");
    RegCloseKey(key);
    const fs::path moved = platform::registry::TakeMovedAsideStore();
    EXPECT_EQ(moved.parent_path(), m_dir.Path());
    EXPECT_TRUE(moved.filename().string().starts_with("registry.db.damaged-")) << moved;
    EXPECT_EQ(FileContents(moved), std::string(5000, 'z'));
    EXPECT_TRUE(platform::registry::TakeMovedAsideStore().empty());

    // A second damaged store in the same second gets a name of its own beside the first.
    UseStoreIn(m_dir.Path());
    WriteDamage(StoreFile(), std::string(5000, 'y'));
    RegCloseKey(Create(L"Software"));
    const fs::path second = platform::registry::TakeMovedAsideStore();
    EXPECT_NE(second, moved);
    EXPECT_EQ(FileContents(second), std::string(5000, 'y'));
    EXPECT_EQ(FileContents(moved), std::string(5000, 'z'));
}

} // namespace
