#pragma once
// CArchive: the framework's binary stream of values, strings and object graphs over a CFile, in its
// byte-exact stored form (little-endian, strings as UTF-16LE with a length prefix, objects as class
// and object records that refer back to earlier ones by index).
//
// Everything read is checked against the data that is left: a record that claims more than the file
// holds throws CArchiveException(endOfFile) before anything is allocated for it.

#include "platform/base/ArchiveException.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <bit>
#include <concepts>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CFile;
class COleDateTime;
class COleDateTimeSpan;

// A schema with this bit accepts stored objects of any version; Serialize asks GetObjectSchema.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

namespace platform::archive {

// Values go into the archive in their own width, except wchar_t (a UTF-16 unit) and bool (a byte).
template <class T>
constexpr size_t StoredSize = std::is_same_v<T, wchar_t> ? 2
                              : std::is_same_v<T, bool>  ? 1
                                                         : sizeof(T);

template <size_t N> struct UnsignedOfSize;
template <> struct UnsignedOfSize<1> { using type = std::uint8_t; };
template <> struct UnsignedOfSize<2> { using type = std::uint16_t; };
template <> struct UnsignedOfSize<4> { using type = std::uint32_t; };
template <> struct UnsignedOfSize<8> { using type = std::uint64_t; };
template <class T> using StoredBits = typename UnsignedOfSize<StoredSize<T>>::type;

template <class T> StoredBits<T> ToBits(T value) {
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<StoredBits<T>>(value);
    else
        return static_cast<StoredBits<T>>(value);
}

template <class T> T FromBits(StoredBits<T> bits) {
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<T>(bits);
    else if constexpr (std::is_same_v<T, bool>)
        return bits != 0;
    else
        return static_cast<T>(bits);
}

template <class U> void EncodeLittleEndian(BYTE* p, U bits) {
    for (size_t i = 0; i < sizeof(U); ++i)
        p[i] = static_cast<BYTE>(bits >> (8 * i));
}

template <class U> U DecodeLittleEndian(const BYTE* p) {
    U bits = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        bits = static_cast<U>(bits | static_cast<U>(static_cast<U>(p[i]) << (8 * i)));
    return bits;
}

} // namespace platform::archive

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // nBufSize bytes are buffered (in lpBuf when given, which must outlive the archive).
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // A storing archive that was not closed flushes what it holds, ignoring errors, unless it was
    // made with bNoFlushOnDelete.
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Storing: writes the buffer to the file. Loading: moves the file back to the first byte not yet
    // taken from the buffer.
    void Flush();
    // Flushes and detaches from the file, which stays open.
    void Close();
    // Detaches from the file without writing anything.
    void Abort();

    // Raw bytes; a read at the end of the data returns fewer bytes than asked, without throwing.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Numbers, little-endian; a read past the end of the data throws CArchiveException(endOfFile).
    template <class T>
    requires std::is_arithmetic_v<T> CArchive& operator<<(T value) {
        using namespace platform::archive;
        BYTE* p = Reserve(StoredSize<T>);
        EncodeLittleEndian(p, ToBits(value));
        return *this;
    }
    template <class T>
    requires std::is_arithmetic_v<T> CArchive& operator>>(T& value) {
        using namespace platform::archive;
        const BYTE* p = Take(StoredSize<T>);
        value = FromBits<T>(DecodeLittleEndian<StoredBits<T>>(p));
        return *this;
    }

    // Text lines: WriteString writes the text's UTF-16LE units and nothing else; ReadString reads up
    // to a "\n" and strips it (and a "\r" before it), FALSE when no text is left.
    void WriteString(LPCWSTR lpsz);
    BOOL ReadString(CString& rString);

    // Element counts of the collections: a WORD, or 0xFFFF and a DWORD (and 0xFFFFFFFF and a 64-bit
    // count beyond that).
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);
    // Throws CArchiveException(endOfFile) unless the data left can hold nCount elements of at least
    // nElementSize bytes each; loaders call it before they size anything by a stored count.
    void EnsureAvailable(ULONGLONG nCount, ULONGLONG nElementSize);

    // Object records.
    void WriteObject(const CObject* pOb);
    // The object, or nullptr for a stored null; throws badClass unless it is a pRequestedClass (when
    // given).
    CObject* ReadObject(const CRuntimeClass* pRequestedClass);
    void WriteClass(const CRuntimeClass* pClassRef);
    // The class stored next, its stored schema in *pSchema. When an object reference comes instead,
    // its index goes to *pObTag and the answer is nullptr (without pObTag that throws badIndex).
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // The schema of the object being loaded, once: later calls answer (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }
    // Registers an object that was written or read by other means, so that later records may
    // refer to it.
    void MapObject(const CObject* pOb);

    // Every object this archive created while loading, in the order they were created. The archive
    // does not own them; after a failed load this is how the caller finds what to delete.
    std::vector<CObject*> GetCreatedObjects() const;
    // The created objects whose own load had not finished when the load failed, outermost first.
    // No object holds them yet (their reads never returned), so a caller whose objects own what they
    // load deletes exactly these, and the finished ones go with the objects that hold them.
    std::vector<CObject*> GetUnfinishedObjects() const;

private:
    struct LoadedEntry {
        CRuntimeClass* pClass; // set for a class entry
        CObject* pObject;      // set for an object entry
        UINT nSchema;          // the schema stored with a class entry
        bool bCreated;         // the archive created the object
        bool bFinished = false; // a created object whose Serialize returned
    };

    // The next n bytes of the buffer to fill (storing) or read (loading).
    BYTE* Reserve(size_t n) {
        if (static_cast<size_t>(m_end - m_cur) < n || !IsStoring())
            MakeRoom(n);
        BYTE* p = m_cur;
        m_cur += n;
        return p;
    }
    const BYTE* Take(size_t n) {
        if (static_cast<size_t>(m_lim - m_cur) < n || !IsLoading())
            FillBuffer(n);
        const BYTE* p = m_cur;
        m_cur += n;
        return p;
    }
    void MakeRoom(size_t n);
    void FillBuffer(size_t n);
    // Exactly nCount bytes, else CArchiveException(endOfFile).
    void ReadExact(void* lpBuf, size_t nCount);
    ULONGLONG FileBytesLeft() const;
    [[noreturn]] void Throw(int cause) const;

    void WriteTag(DWORD nIndex, bool bClass);
    DWORD NextMapIndex();
    void CheckStoring() const;
    void CheckLoading() const;

    friend CArchive& operator<<(CArchive& ar, const CString& str);
    friend CArchive& operator>>(CArchive& ar, CString& str);

    CFile* m_pFile;
    UINT m_nMode;
    CString m_strFileName;
    std::unique_ptr<BYTE[]> m_ownedBuffer;
    BYTE* m_start;
    BYTE* m_end; // end of the buffer
    BYTE* m_cur; // next byte to write or read
    BYTE* m_lim; // loading: end of the bytes read into the buffer

    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD m_nMapCount = 1;
    int m_nLoadDepth = 0;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadedEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);

// A LONG status, then the value as a double.
CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc);
CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc);
CArchive& operator>>(CArchive& ar, COleDateTimeSpan& spanSrc);

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

// Reads an object of the class T names (or one derived from it) into a T pointer.
template <class T>
requires std::derived_from<T, CObject> &&(!std::is_same_v<T, CObject>)CArchive& operator>>(CArchive& ar,
                                                                                           T*& pOb) {
    pOb = static_cast<T*>(ar.ReadObject(RUNTIME_CLASS(T)));
    return ar;
}

namespace platform::archive {

// The fewest bytes one stored element of the type can take, for checking counts before sizing.
template <class T> constexpr ULONGLONG MinStoredSize() {
    if constexpr (std::is_arithmetic_v<T>)
        return StoredSize<T>;
    else if constexpr (std::is_pointer_v<T>)
        return 2; // an object record starts with a WORD tag
    else
        return 1;
}

template <class T> constexpr bool IsArchivable = requires(CArchive& ar, T& value) {
    ar << value;
    ar >> value;
};

template <class T> void StoreElement(CArchive& ar, const T& value) {
    if constexpr (IsArchivable<T>)
        ar << value;
    else
        AfxThrowNotSupportedException();
}

template <class T> void LoadElement(CArchive& ar, T& value) {
    if constexpr (IsArchivable<T>)
        ar >> value;
    else
        AfxThrowNotSupportedException();
}

} // namespace platform::archive

// The collections' hook for their elements: each element with its archive operator. A type
// without one cannot be serialized (CNotSupportedException).
template <class TYPE> void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            platform::archive::StoreElement(ar, pElements[i]);
        else
            platform::archive::LoadElement(ar, pElements[i]);
    }
}
