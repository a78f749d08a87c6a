#pragma once
// An environment variable set (or removed, given nullptr) while the object lives, its earlier value
// or absence put back when it goes.

#include <optional>
#include <string>

namespace testsupport {

class ScopedVariable {
public:
    ScopedVariable(std::string name, const char* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace testsupport
