/*
 * Keeps its elements in a std::vector behind signed indexes: access by index goes through Checked,
 * which turns a valid index into a vector offset, while the growing calls refuse only negative
 * arguments. A call that changes the size may move the elements, so references and GetData
 * pointers taken before it must not be used afterwards. Serialize handles the count itself and
 * leaves the elements to SerializeElements.
 */
#pragma once
// CArray: the framework's growable array. Indexes outside the array throw CInvalidArgException;
// SetAtGrow and InsertAt grow it instead.

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Object.h"

#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // An empty array gives -1, so a loop that runs up to and including this index does nothing.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // New elements are value-initialised. The growth hint is not needed: the storage already grows
    // geometrically.
    void SetSize(INT_PTR nNewSize, INT_PTR /*nGrowBy*/ = -1) {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        TYPE value(newElement); // may be an element of this array, which growing moves
        if (nIndex >= GetSize())
            m_data.resize(static_cast<size_t>(nIndex) + 1);
        m_data[static_cast<size_t>(nIndex)] = std::move(value);
    }
    INT_PTR Add(ARG_TYPE newElement) {
        m_data.push_back(TYPE(newElement));
        return GetUpperBound();
    }
    // The index of the first appended element.
    INT_PTR Append(const CArray& src) {
        const INT_PTR first = GetSize();
        // A vector may not insert a range of its own elements, so appending the array to itself
        // goes through a copy: {1, 2} becomes {1, 2, 1, 2} and the result is 2.
        if (&src == this) {
            const std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return first;
    }
    void Copy(const CArray& src) {
        if (&src != this)
            m_data = src.m_data;
    }
    // Inserting beyond the end first grows the array to nIndex.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        // Copied before the resize, because newElement may refer to an element that growing moves.
        TYPE value(newElement);
        // With 2 elements, InsertAt(5, x) grows the array to 5, filling indexes 2 to 4 with
        // value-initialised elements, and then puts x at index 5.
        if (nIndex > GetSize())
            m_data.resize(static_cast<size_t>(nIndex));
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), value);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (nStartIndex < 0 || !pNewArray)
            AfxThrowInvalidArgException();
        // The copy lets pNewArray be this same array, whose elements the resize and the insert
        // would move.
        const std::vector<TYPE> inserted = pNewArray->m_data;
        if (nStartIndex > GetSize())
            m_data.resize(static_cast<size_t>(nStartIndex));
        m_data.insert(m_data.begin() + nStartIndex, inserted.begin(), inserted.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        // Subtracting avoids the overflow that nIndex + nCount could have. With 5 elements, index
        // 3 allows a count of up to 2; an index beyond the end makes the difference negative, so
        // even a count of 0 throws.
        if (nIndex < 0 || nCount < 0 || nCount > GetSize() - nIndex)
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // The count, then each element with SerializeElements.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_data.size()));
        } else {
            const DWORD_PTR nCount = ar.ReadCount();
            // The count comes from the archive, so it is checked before resize allocates memory
            // for it.
            ar.EnsureAvailable(nCount, platform::archive::MinStoredSize<TYPE>());
            // Emptied first, so that each element is loaded into a fresh value rather than over an
            // old one.
            m_data.clear();
            m_data.resize(static_cast<size_t>(nCount));
        }
        SerializeElements<TYPE>(ar, m_data.data(), GetSize());
    }

private:
    size_t Checked(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
};
