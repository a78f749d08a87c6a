/*
 * Checks growth, insertion and index checks of CArray on plain ints, and the class information of
 * the named arrays.
 */
#include "platform/base/Array.h"
#include "platform/base/PtrArray.h"
#include "platform/base/StringArray.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

std::vector<int> Contents(const CArray<int, int>& array) {
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

} // namespace

TEST(ArrayTest, GrowsShrinksAndInsertsLikeTheFramework) {
    CArray<int, int> array;
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetUpperBound(), -1);
    EXPECT_EQ(array.Add(1), 0);
    EXPECT_EQ(array.Add(2), 1);
    array.InsertAt(1, 9, 2);
    EXPECT_EQ(Contents(array), (std::vector<int>{1, 9, 9, 2}));
    array.RemoveAt(0, 2);
    EXPECT_EQ(Contents(array), (std::vector<int>{9, 2}));
    // Writing at index 4 of a two-element array grows it to five and fills the gap with zeros;
    // InsertAt beyond the end below does the same.
    array.SetAtGrow(4, 5);
    EXPECT_EQ(Contents(array), (std::vector<int>{9, 2, 0, 0, 5}));
    array.InsertAt(7, 8);
    EXPECT_EQ(Contents(array), (std::vector<int>{9, 2, 0, 0, 5, 0, 0, 8}));
    array.SetSize(2);
    // Appending an array to itself returns the old size, 2, where the copy begins, and takes only
    // the elements present at the start.
    EXPECT_EQ(array.Append(array), 2);
    EXPECT_EQ(Contents(array), (std::vector<int>{9, 2, 9, 2}));
    array.SetAtGrow(5, array[0]);
    EXPECT_EQ(array.GetAt(5), 9);
    array.ElementAt(1) = 4;
    EXPECT_EQ(array[1], 4);

    CArray<int, int> copy;
    copy.Copy(array);
    // Inserts all six elements of the source before the six copied ones, hence 12.
    copy.InsertAt(0, &array);
    EXPECT_EQ(copy.GetCount(), 12);
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
}

TEST(ArrayTest, IndexesOutsideTheArrayThrow) {
    CArray<int, int> array;
    array.SetSize(3);
    // RemoveAt(2, 2) starts inside the array but its end, 4, lies past the size of 3. The size
    // check after the loop shows that the refused calls left the length as it was.
    const std::function<void()> misuses[] = {
        [&] { array.GetAt(3); },     [&] { array.GetAt(-1); },       [&] { array.SetAt(3, 1); },
        [&] { array[5] = 1; },       [&] { array.ElementAt(-2); },   [&] { array.RemoveAt(2, 2); },
        [&] { array.RemoveAt(-1); }, [&] { array.InsertAt(-1, 1); }, [&] { array.SetAtGrow(-1, 1); },
        [&] { array.SetSize(-1); },
    };
    for (const auto& misuse : misuses)
        EXPECT_THROW(misuse(), CInvalidArgException);
    EXPECT_EQ(array.GetSize(), 3);
}

TEST(ArrayTest, NamedArraysKnowTheirClass) {
    CStringArray strings;
    strings.Add(L"a");
    strings.Add(CString(L"b"));
    EXPECT_EQ(strings[1], L"b");
    EXPECT_TRUE(strings.IsSerializable());
    EXPECT_TRUE(strings.IsKindOf(RUNTIME_CLASS(CStringArray)));
    CPtrArray pointers;
    pointers.Add(&strings);
    EXPECT_FALSE(pointers.IsSerializable());
    EXPECT_EQ(pointers[0], &strings);
}
