#include "platform/gdi/ObjectTable.h"

#include "platform/gdi/Objects.h"
#include "platform/gdi/StandardPalettes.h"

#include <cwchar>

namespace platform::gdi {

namespace {

constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

// Slot numbers start high so that the small integers passed where handles go (a system colour
// index plus one as a brush, a region kind returned by SelectObject) are never valid handles.
constexpr std::uintptr_t kFirstHandle = 0x10000;

std::unique_ptr<GdiObject> MakeStockFont(const wchar_t* face, LONG height, BYTE pitchAndFamily) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = pitchAndFamily;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return std::make_unique<FontObject>(font);
}

// Null for the indices that name no object (9 is unused).
std::unique_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return std::make_unique<BrushObject>(BS_SOLID, RGB(255, 255, 255), 0, nullptr);
    case LTGRAY_BRUSH:
        return std::make_unique<BrushObject>(BS_SOLID, RGB(192, 192, 192), 0, nullptr);
    case GRAY_BRUSH:
        return std::make_unique<BrushObject>(BS_SOLID, RGB(128, 128, 128), 0, nullptr);
    case DKGRAY_BRUSH:
        return std::make_unique<BrushObject>(BS_SOLID, RGB(64, 64, 64), 0, nullptr);
    case BLACK_BRUSH:
        return std::make_unique<BrushObject>(BS_SOLID, RGB(0, 0, 0), 0, nullptr);
    case NULL_BRUSH:
        return std::make_unique<BrushObject>(BS_NULL, 0, 0, nullptr);
    case WHITE_PEN:
        return std::make_unique<PenObject>(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN:
        return std::make_unique<PenObject>(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN:
        return std::make_unique<PenObject>(PS_NULL, 0, 0);
    // Every proportional stock font is the 8-point dialog face at 96 dots per inch.
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT:
        return MakeStockFont(L"MS Sans Serif", -11, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE:
        return std::make_unique<PaletteObject>(DefaultPaletteEntries());
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return MakeStockFont(L"Courier New", -13, FIXED_PITCH | FF_MODERN);
    default:
        return nullptr;
    }
}

} // namespace

ObjectTable& ObjectTable::Instance() {
    static ObjectTable table;
    return table;
}

ObjectTable::ObjectTable() {
    for (int i = 0; i < kStockCount; ++i) {
        auto object = MakeStock(i);
        if (!object) {
            m_stock.push_back(nullptr);
            continue;
        }
        object->MarkStock();
        m_stock.push_back(Add(std::move(object)));
    }
}

// Device contexts still open at exit let go of their selected objects through the table, so they
// go first, while every object they name is still there to be found.
ObjectTable::~ObjectTable() {
    std::vector<std::unique_ptr<GdiObject>> contexts;
    {
        std::lock_guard lock(m_mutex);
        for (Slot& slot : m_slots)
            if (slot.object && slot.object->Type() == OBJ_MEMDC)
                contexts.push_back(std::move(slot.object));
    }
    // Outside the lock: each context looks up what it lets go of.
    contexts.clear();
}

HGDIOBJ ObjectTable::Add(std::unique_ptr<GdiObject> object) {
    std::lock_guard lock(m_mutex);
    std::size_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = m_slots.size();
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.object = std::move(object);
    const std::uintptr_t value =
        (static_cast<std::uintptr_t>(slot.generation) << 32) | (index + kFirstHandle);
    return reinterpret_cast<HGDIOBJ>(value);
}

std::size_t ObjectTable::SlotIndex(HGDIOBJ handle, std::uint32_t& generation) const {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    generation = static_cast<std::uint32_t>(value >> 32);
    return static_cast<std::size_t>((value & 0xFFFFFFFFu) - kFirstHandle);
}

GdiObject* ObjectTable::Find(HGDIOBJ handle) const {
    std::uint32_t generation;
    const std::size_t index = SlotIndex(handle, generation);
    std::lock_guard lock(m_mutex);
    if (index >= m_slots.size() || m_slots[index].generation != generation)
        return nullptr;
    return m_slots[index].object.get();
}

bool ObjectTable::Remove(HGDIOBJ handle) {
    std::unique_ptr<GdiObject> doomed;
    std::uint32_t generation;
    const std::size_t index = SlotIndex(handle, generation);
    {
        std::lock_guard lock(m_mutex);
        if (index >= m_slots.size() || m_slots[index].generation != generation || !m_slots[index].object)
            return false;
        doomed = std::move(m_slots[index].object);
        ++m_slots[index].generation;
        m_free.push_back(index);
    }
    return true;
}

HGDIOBJ ObjectTable::Stock(int index) const {
    return index >= 0 && index < kStockCount ? m_stock[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace platform::gdi
