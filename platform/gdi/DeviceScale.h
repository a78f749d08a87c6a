#pragma once
// How many device pixels of a surface one logical pixel covers. The program lays out in 96-dpi
// logical pixels; a window on a denser screen draws onto a surface that many times larger. Every
// scale a desktop asks for (1, 1.25, 1.5, 1.75, 2, 2.5, 3) is a whole number of quarters, so the
// scale is kept in quarters and edges map with integer arithmetic, the same way everywhere:
// neighbouring rectangles share their device edges and nothing falls between them.

namespace platform::gdi {

class DeviceScale {
public:
    constexpr DeviceScale() = default;
    // Quarters below 4 or above 12 are held to them.
    static constexpr DeviceScale FromQuarters(int quarters) {
        return DeviceScale(quarters < 4 ? 4 : quarters > 12 ? 12 : quarters);
    }

    constexpr int Quarters() const { return m_quarters; }
    constexpr bool IsOne() const { return m_quarters == 4; }
    constexpr double Factor() const { return m_quarters / 4.0; }

    // The device edge a logical edge lands on (rounded down, also left of 0).
    constexpr int ToDevice(int logical) const {
        return FloorDiv(static_cast<long long>(logical) * m_quarters, 4);
    }
    // The logical pixel a device pixel lies in: the last whose device edge is not right of it.
    constexpr int ToLogical(int device) const {
        return FloorDiv((static_cast<long long>(device) + 1) * 4 - 1, m_quarters);
    }
    // A logical length in device pixels, rounded to the nearest, its sign kept (a font's height may
    // be negative); a length that is not zero stays at least one.
    constexpr int Length(int logical) const {
        const long long size = logical < 0 ? -static_cast<long long>(logical) : logical;
        const int device = static_cast<int>(size == 0 ? 0 : (size * m_quarters + 2) / 4);
        return logical < 0 ? -device : device;
    }

    constexpr bool operator==(const DeviceScale&) const = default;

private:
    constexpr explicit DeviceScale(int quarters) : m_quarters(quarters) {}
    static constexpr int FloorDiv(long long a, long long b) {
        const long long q = a / b;
        return static_cast<int>(q * b > a ? q - 1 : q);
    }

    int m_quarters = 4;
};

} // namespace platform::gdi
