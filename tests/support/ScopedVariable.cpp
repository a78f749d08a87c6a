/*
 * Swaps one environment variable for the object's lifetime; setting and restoring share one
 * helper, in which a null value means removal.
 */
#include "tests/support/ScopedVariable.h"

#include <cstdlib>
#include <utility>

namespace testsupport {
namespace {

void SetOrRemove(const std::string& name, const char* value) {
    if (value != nullptr) {
        setenv(name.c_str(), value, 1);
    } else {
        unsetenv(name.c_str());
    }
}

} // namespace

ScopedVariable::ScopedVariable(std::string name, const char* value) : m_name(std::move(name)) {
    // Copied before the change below, since setenv may invalidate what getenv returned.
    if (const char* previous = std::getenv(m_name.c_str())) {
        m_previous = previous;
    }
    SetOrRemove(m_name, value);
}

ScopedVariable::~ScopedVariable() {
    SetOrRemove(m_name, m_previous ? m_previous->c_str() : nullptr);
}

} // namespace testsupport
