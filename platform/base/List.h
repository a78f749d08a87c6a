#pragma once
// CList: the framework's doubly linked list. A POSITION names one element and stays valid until
// that element is removed, whatever else is inserted or removed; handing a null POSITION where an
// element is needed throws CInvalidArgException.

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/Position.h"

#include <memory>

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
public:
    explicit CList(INT_PTR /*nBlockSize*/ = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_head.get())->value; }
    const TYPE& GetHead() const { return NonEmpty(m_head.get())->value; }
    TYPE& GetTail() { return NonEmpty(m_tail)->value; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->value; }

    TYPE RemoveHead() { return Remove(NonEmpty(m_head.get())); }
    TYPE RemoveTail() { return Remove(NonEmpty(m_tail)); }
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(nullptr, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(nullptr, newElement); }
    void AddHead(const CList* pNewList) {
        // Walking backwards from the tail keeps the order, also when the list adds itself.
        POSITION pos = pNewList->GetTailPosition();
        for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
            AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(const CList* pNewList) {
        POSITION pos = pNewList->GetHeadPosition();
        for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
            AddTail(pNewList->GetNext(pos));
    }
    void RemoveAll() {
        // One node at a time: letting the chain destroy itself would recurse once per element.
        while (m_head)
            m_head = std::move(m_head->next);
        m_tail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(m_head.get()); }
    POSITION GetTailPosition() const { return ToPosition(m_tail); }
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true)->value; }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, true)->value; }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false)->value; }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, false)->value; }
    TYPE& GetAt(POSITION position) { return FromPosition(position)->value; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->value; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPosition(pos)->value = newElement; }
    void RemoveAt(POSITION position) { Remove(FromPosition(position)); }

    // Before the element, or at the head when position is null.
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        Node* before = position ? FromPosition(position) : m_head.get();
        return ToPosition(Link(std::make_unique<Node>(newElement), before ? before->prev : m_tail));
    }
    // After the element, or at the tail when position is null.
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        return ToPosition(
            Link(std::make_unique<Node>(newElement), position ? FromPosition(position) : m_tail));
    }

    // The first element equal to searchValue after startAfter (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        for (Node* node = startAfter ? FromPosition(startAfter)->next.get() : m_head.get(); node;
             node = node->next.get())
            if (node->value == searchValue)
                return ToPosition(node);
        return nullptr;
    }
    // nullptr when the index lies outside the list.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        Node* node = m_head.get();
        while (nIndex-- > 0)
            node = node->next.get();
        return ToPosition(node);
    }

    // The count, then each element in order with SerializeElements.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (Node* node = m_head.get(); node; node = node->next.get())
                SerializeElements<TYPE>(ar, &node->value, 1);
            return;
        }
        const DWORD_PTR nCount = ar.ReadCount();
        ar.EnsureAvailable(nCount, platform::archive::MinStoredSize<TYPE>());
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            TYPE value{};
            SerializeElements<TYPE>(ar, &value, 1);
            AddTail(value);
        }
    }

private:
    struct Node {
        explicit Node(ARG_TYPE v) : value(v) {}
        TYPE value;
        Node* prev = nullptr;
        std::unique_ptr<Node> next;
    };

    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPosition(POSITION position) {
        if (!position)
            AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(position);
    }
    static Node* NonEmpty(Node* node) {
        if (!node)
            AfxThrowInvalidArgException();
        return node;
    }
    static Node* Step(POSITION& rPosition, bool bForward) {
        Node* node = FromPosition(rPosition);
        rPosition = ToPosition(bForward ? node->next.get() : node->prev);
        return node;
    }

    // Links the node in after `after`, or at the head when that is null.
    Node* Link(std::unique_ptr<Node> node, Node* after) {
        Node* raw = node.get();
        std::unique_ptr<Node>& slot = after ? after->next : m_head;
        raw->prev = after;
        raw->next = std::move(slot);
        (raw->next ? raw->next->prev : m_tail) = raw;
        slot = std::move(node);
        ++m_nCount;
        return raw;
    }
    // Unlinks and destroys the node, answering its value.
    TYPE Remove(Node* node) {
        TYPE value = std::move(node->value);
        std::unique_ptr<Node>& slot = node->prev ? node->prev->next : m_head;
        (node->next ? node->next->prev : m_tail) = node->prev;
        std::unique_ptr<Node> removed = std::move(slot);
        slot = std::move(removed->next);
        --m_nCount;
        return value;
    }

    std::unique_ptr<Node> m_head;
    Node* m_tail = nullptr;
    INT_PTR m_nCount = 0;
};
