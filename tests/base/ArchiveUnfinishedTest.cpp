// Which created objects a failed load leaves unheld: those whose own load never returned.

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Reads its link before its value, so a cut after the link leaves a finished child behind.
class CUnfinishedTestNode : public CObject {
    DECLARE_SERIAL(CUnfinishedTestNode)
public:
    CObject* link = nullptr;
    LONG value = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << link << value;
        else
            ar >> link >> value;
    }
};
IMPLEMENT_SERIAL(CUnfinishedTestNode, CObject, 1)

std::vector<BYTE> Stored(CObject* root) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << root;
        ar.Close();
    }
    const auto length = static_cast<size_t>(file.GetLength());
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    return bytes;
}

struct LoadOutcome {
    bool failed = false;
    size_t created = 0;
    std::vector<CObject*> unfinished;
};

LoadOutcome LoadPrefix(const std::vector<BYTE>& bytes, size_t length) {
    std::vector<BYTE> copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    LoadOutcome outcome;
    try {
        CObject* root = nullptr;
        ar >> root;
    } catch (const CArchiveException&) {
        outcome.failed = true;
    }
    const std::vector<CObject*> created = ar.GetCreatedObjects();
    outcome.created = created.size();
    outcome.unfinished = ar.GetUnfinishedObjects();
    for (CObject* p : outcome.unfinished)
        EXPECT_NE(std::find(created.begin(), created.end(), p), created.end());
    for (CObject* p : created)
        delete p;
    return outcome;
}

} // namespace

TEST(ArchiveUnfinishedTest, OnlyObjectsWhoseLoadNeverReturnedAreUnfinished) {
    CUnfinishedTestNode leaf;
    leaf.value = 7;
    CUnfinishedTestNode root;
    root.link = &leaf;
    root.value = 9;
    const std::vector<BYTE> bytes = Stored(&root);

    const LoadOutcome whole = LoadPrefix(bytes, bytes.size());
    EXPECT_FALSE(whole.failed);
    EXPECT_EQ(whole.created, 2u);
    EXPECT_TRUE(whole.unfinished.empty());

    // Without the root's own value the leaf is finished (and held by the root), the root is not.
    const LoadOutcome rootCut = LoadPrefix(bytes, bytes.size() - 1);
    EXPECT_TRUE(rootCut.failed);
    EXPECT_EQ(rootCut.created, 2u);
    EXPECT_EQ(rootCut.unfinished.size(), 1u);

    // Cut inside the leaf's value: both loads are still running, the outer one first.
    const LoadOutcome leafCut = LoadPrefix(bytes, bytes.size() - 5);
    EXPECT_TRUE(leafCut.failed);
    EXPECT_EQ(leafCut.created, 2u);
    EXPECT_EQ(leafCut.unfinished.size(), 2u);
}
