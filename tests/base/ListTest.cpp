/*
 * Checks CList and the lists built for strings, objects and pointers. Positions tie the calls
 * together: adding, finding and walking yield them, and inserting, changing and removing take
 * them. The tests therefore change a list while they hold positions in it, then walk it from both
 * ends to see that the links still agree.
 */
#include "platform/base/List.h"
#include "platform/base/ObList.h"
#include "platform/base/PtrList.h"
#include "platform/base/StringList.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Forward(const CList<int, int>& list) {
    std::vector<int> values;
    // GetNext returns the element at pos and moves pos on. It becomes null after the last element,
    // which ends the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        values.push_back(list.GetNext(pos));
    return values;
}

// Follows the links the other way, which a forward walk would not show to be broken.
std::vector<int> Backward(const CList<int, int>& list) {
    std::vector<int> values;
    for (POSITION pos = list.GetTailPosition(); pos;)
        values.push_back(list.GetPrev(pos));
    return values;
}

} // namespace

TEST(ListTest, KeepsInsertionOrderAndPositionsAcrossChanges) {
    CList<int, int> list;
    const POSITION two = list.AddTail(2);
    list.AddHead(1);
    const POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
    // Without a position, InsertBefore puts the element at the head and InsertAfter puts it at the
    // tail.
    list.InsertBefore(nullptr, 0);
    list.InsertAfter(nullptr, 5);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Backward(list), (std::vector<int>{5, 4, 3, 2, 1, 0}));

    // Taking out 3 must leave the positions of its neighbours 2 and 4 usable.
    list.RemoveAt(list.Find(3));
    list.InsertBefore(four, 7);
    EXPECT_EQ(list.GetAt(two), 2);
    EXPECT_EQ(list.GetAt(four), 4);
    list.SetAt(four, 40);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 7, 40, 5}));
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetHead(), 0);
    EXPECT_EQ(list.GetTail(), 5);
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.RemoveTail(), 5);
    EXPECT_EQ(Backward(list), (std::vector<int>{40, 7, 2, 1}));
}

TEST(ListTest, RemovingWhileWalkingAndSearching) {
    CList<int, int> list;
    for (int i = 0; i < 10; ++i)
        list.AddTail(i % 3);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // The position is kept because GetNext moves pos on before the element is removed, so the
        // walk never stands on a removed one.
        const POSITION current = pos;
        if (list.GetNext(pos) == 1)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 2, 0, 2, 0, 2, 0}));
    const POSITION firstTwo = list.Find(2);
    // The search begins after the given position. In 0, 2, 0, 2 the first 2 is at index 1, so the
    // next is at index 3.
    EXPECT_EQ(list.Find(2, firstTwo), list.FindIndex(3));
    EXPECT_EQ(list.Find(7), nullptr);
    EXPECT_EQ(list.FindIndex(7), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    // A list added to itself must stop at the elements it had at the start, or it would chase its
    // own growing end. The count goes from 7 to 14 to 28.
    list.AddTail(&list);
    list.AddHead(&list);
    EXPECT_EQ(list.GetCount(), 28);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(ListTest, MisuseThrowsInsteadOfCrashing) {
    CList<int, int> list;
    EXPECT_THROW(list.GetHead(), CInvalidArgException);
    EXPECT_THROW(list.RemoveTail(), CInvalidArgException);
    POSITION pos = nullptr;
    EXPECT_THROW(list.GetNext(pos), CInvalidArgException);
    EXPECT_THROW(list.RemoveAt(nullptr), CInvalidArgException);
}

TEST(ListTest, NamedListsHoldTheirElementTypes) {
    CStringList strings;
    strings.AddTail(L"b");
    strings.AddHead(CString(L"a"));
    EXPECT_EQ(strings.GetHead(), L"a");
    EXPECT_NE(strings.Find(L"b"), nullptr);
    // Strings are compared with regard to case.
    EXPECT_EQ(strings.Find(L"B"), nullptr);
    CObList objects;
    objects.AddTail(&strings);
    EXPECT_EQ(objects.GetHead(), &strings);
    CPtrList pointers;
    pointers.AddTail(&objects);
    EXPECT_FALSE(pointers.IsSerializable());
    EXPECT_TRUE(objects.IsSerializable());
}

TEST(ListTest, LongListsAreReleasedWithoutDeepRecursion) {
    CList<int, int> list;
    // The check is the end of the test: releasing a million nodes by one nested call each would
    // exhaust the stack.
    for (int i = 0; i < 1000000; ++i)
        list.AddTail(i);
    EXPECT_EQ(list.GetCount(), 1000000);
}
