#pragma once
// Sets TZ (or removes it, given nullptr) for the lifetime of the object and puts the previous value
// back, so that a test can check local-time conversions under a zone of its choosing. It never
// calls tzset() on purpose: the code under test must notice a TZ changed while the program runs.

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        Set(zone);
    }
    ~ScopedTimeZone() { Set(m_previous ? m_previous->c_str() : nullptr); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    static void Set(const char* zone) {
        if (zone != nullptr)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
    }

    std::optional<std::string> m_previous;
};

} // namespace testsupport
