// The command usage counts as the toolbars keep them: what counts as a use, and the stored form
// ("CommandsUsage") they are saved and loaded in.

#include "ui/toolbars/CmdUsageCount.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "ui/toolbars/ToolBar.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using Counts = std::map<UINT, UINT>;

// Saves the counter to memory and returns the raw bytes, so a test can check the stored form
// without asking the counter itself. The archive sits in a block of its own because it buffers
// what it writes and flushes when it is destroyed; measuring the file before that could miss
// bytes.
Bytes Stored(CCmdUsageCount& counter) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        counter.Serialize(ar);
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

UINT Dword(const Bytes& bytes, size_t at) {
    // Low byte first. Only the top byte needs the cast: shifted by 24 as an int, a value of 0x80
    // or more would run into the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<UINT>(bytes[at + 3]) << 24;
}

// The stored form: the total, a 16-bit entry count, then each command and its count.
struct Form {
    UINT total = 0;
    Counts counts;
    bool operator==(const Form&) const = default;
};

Form Read(const Bytes& bytes) {
    Form form;
    form.total = Dword(bytes, 0);
    const size_t nEntries = bytes[4] | bytes[5] << 8;
    // Six bytes of header and eight for each entry, with nothing after them: two entries make 22
    // bytes.
    EXPECT_EQ(bytes.size(), 6 + 8 * nEntries);
    for (size_t i = 0; i < nEntries; ++i)
        form.counts[Dword(bytes, 6 + 8 * i)] = Dword(bytes, 10 + 8 * i);
    return form;
}

Bytes Write(const Form& form) {
    Bytes bytes;
    // Appends the low nBytes bytes of the value, lowest first, as Dword reads them: 0x1234 in two
    // bytes becomes 34 12.
    auto put = [&](UINT value, int nBytes) {
        for (int i = 0; i < nBytes; ++i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    put(form.total, 4);
    put(static_cast<UINT>(form.counts.size()), 2);
    for (const auto& [uiCmd, nCount] : form.counts) {
        put(uiCmd, 4);
        put(nCount, 4);
    }
    return bytes;
}

// Takes its own copy of the bytes because the file works directly on that buffer, which must
// outlive both file and archive.
void Load(CCmdUsageCount& counter, Bytes bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    counter.Serialize(ar);
}

TEST(CmdUsageCountTest, OnlyTheProgramsOwnCommandsCount) {
    CCmdUsageCount counter;
    EXPECT_TRUE(counter.HasEnoughData()) << "an empty counter";
    // 0 and -1 are no commands; recent files and system commands are the platform's own.
    for (UINT uiCmd : {100u, 0u, 100u, static_cast<UINT>(-1), 200u, 0xE110u, 0xF000u, 0xFF00u, 100u})
        counter.CountUse(uiCmd);
    // Four of the nine calls count, three for 100 and one for 200; the other five change neither
    // the total nor the entries.
    EXPECT_EQ(Read(Stored(counter)), (Form{4, {{100, 3}, {200, 1}}}));

    // The mode belongs to the class, not to one bar, so it has to be switched off again before
    // anything else is counted.
    CQXVPToolBar::SetCustomizeMode(TRUE);
    counter.CountUse(100);
    CQXVPToolBar::SetCustomizeMode(FALSE);
    EXPECT_EQ(Read(Stored(counter)).total, 4u) << "a command run while customizing";

    counter.Reset();
    EXPECT_EQ(Read(Stored(counter)), Form{});
    EXPECT_TRUE(counter.HasEnoughData());
}

TEST(CmdUsageCountTest, LoadedCountsKeepCommandsThatNoLongerExistAndCountOn) {
    CCmdUsageCount counter;
    counter.CountUse(300);
    // Loading replaces what was counted before: 300 disappears, and the total goes on from the
    // stored 9 to 10.
    Load(counter, Write(Form{9, {{4242, 7}, {100, 2}}}));
    counter.CountUse(100);
    EXPECT_EQ(Read(Stored(counter)), (Form{10, {{4242, 7}, {100, 3}}}));
}

TEST(CmdUsageCountTest, AStoredFormCutShortLeavesTheCountsAsTheyWere) {
    CCmdUsageCount counter;
    counter.CountUse(100);
    Bytes cut = Write(Form{9, {{4242, 7}, {100, 2}}});
    // The 22 bytes become 19. The map writes 100 first, so that entry is whole, while 4242 keeps
    // only one byte of its count. The load thus fails after good data, and nothing of it may have
    // reached the counter.
    cut.resize(cut.size() - 3);
    EXPECT_THROW(Load(counter, cut), CArchiveException);
    EXPECT_EQ(Read(Stored(counter)), (Form{1, {{100, 1}}}));
}

} // namespace
