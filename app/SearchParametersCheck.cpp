// CSearchParameters: the walk that checks a parameter file's bytes before any pane sees them, on its
// own so that it links with the base layer alone (the fuzz target links only this).

#include "app/SearchParameters.h"

#include "app/TreeCtrlEx.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/base/OleDateTime.h"

#include <cstdint>
#include <vector>

namespace {

// The archive's buffer over the bytes, as the parameter files have always been read.
constexpr int kCheckArchiveBuffer = 4096;
// The least a tree record takes: an empty text (one byte) and five 32-bit fields.
constexpr ULONGLONG kLeastNodeBytes = 1 + 5 * 4;

// A value the layout does not allow: what a foreign file holds where a parameter should be.
struct ForeignValue {};

// Walks the layout, remembering which part it is in, so a fault can say where the file failed.
class ParameterWalk {
public:
    explicit ParameterWalk(CArchive& ar) : m_ar(ar) {}

    void Walk() {
        m_part = L"the search area's tab";
        Switch();
        m_part = L"the IP ranges";
        for (int i = 0; i < 3; ++i)
            Switch();
        for (int list = 0; list < 2; ++list) {
            const std::uint32_t rows = Number();
            m_ar.EnsureAvailable(rows, 8);
            for (std::uint32_t row = 0; row < rows; ++row)
                Number(), Number();
        }
        for (int i = 0; i < 3; ++i)
            Number();
        m_part = L"the network tree";
        Tree();
        m_part = L"the search options";
        for (int i = 0; i < 2; ++i) {
            COleDateTime date;
            m_ar >> date;
        }
        for (int i = 0; i < 6; ++i) {
            CString text;
            m_ar >> text;
        }
        for (int i = 0; i < 4; ++i)
            Switch();
        m_part = L"the options pane's place";
        for (int i = 0; i < 3; ++i)
            Switch();
        m_part = L"the end of the file";
        BYTE extra = 0;
        if (m_ar.Read(&extra, 1) != 0)
            throw ForeignValue{};
    }

    const wchar_t* Part() const { return m_part; }

private:
    std::uint32_t Number() {
        std::uint32_t value = 0;
        m_ar >> value;
        return value;
    }
    void Switch() {
        if (Number() > 1)
            throw ForeignValue{};
    }
    // One node record; its child count.
    std::uint32_t Node(bool bPseudoRoot) {
        CString text;
        m_ar >> text;
        Number(), Number();
        const auto data = static_cast<std::int32_t>(Number());
        const std::uint32_t check = Number();
        const std::uint32_t children = Number();
        if ((bPseudoRoot && data != kPseudoRootData) || (!bPseudoRoot && check > 3))
            throw ForeignValue{};
        m_ar.EnsureAvailable(children, kLeastNodeBytes);
        return children;
    }
    // Depth first with a stack of its own: every record takes bytes, so the walk ends with the file.
    void Tree() {
        std::vector<std::uint32_t> pending{Node(true)};
        while (!pending.empty()) {
            if (pending.back() == 0) {
                pending.pop_back();
                continue;
            }
            --pending.back();
            pending.push_back(Node(false));
        }
    }

    CArchive& m_ar;
    const wchar_t* m_part = L"";
};

} // namespace

CString CSearchParameters::Check(const std::vector<BYTE>& bytes) {
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, kCheckArchiveBuffer);
    ParameterWalk walk(ar);
    try {
        walk.Walk();
        return CString();
    } catch (const CArchiveException& e) {
        if (e.m_cause == CArchiveException::endOfFile)
            return CString(L"the file ends within ") + walk.Part() + L".";
        return CString(L"the file holds something else than ") + walk.Part() + L".";
    } catch (const ForeignValue&) {
        return CString(L"the file holds something else than ") + walk.Part() + L".";
    }
}
