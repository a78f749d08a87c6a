#pragma once
// What the archive tests share: the bytes an archive stores, and an archive that loads given bytes
// and deletes what it created when the test ends.

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace archivetest {

using Bytes = std::vector<BYTE>;

inline Bytes Store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A loading archive over its own copy of the bytes.
class Loader {
public:
    explicit Loader(Bytes bytes)
        : m_bytes(std::move(bytes)), m_file(m_bytes.data(), static_cast<UINT>(m_bytes.size())),
          m_ar(std::make_unique<CArchive>(&m_file, CArchive::load)) {}
    Loader(const Loader&) = delete;
    ~Loader() {
        for (CObject* p : m_ar->GetCreatedObjects())
            delete p;
    }

    CArchive& ar() { return *m_ar; }
    template <class T> Loader& operator>>(T& value) {
        *m_ar >> value;
        return *this;
    }

private:
    Bytes m_bytes;
    CMemFile m_file;
    std::unique_ptr<CArchive> m_ar;
};

// The cause of the archive exception that reading the bytes throws, or `none` when it throws none.
inline int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    Loader loader(bytes);
    try {
        read(loader.ar());
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace archivetest
