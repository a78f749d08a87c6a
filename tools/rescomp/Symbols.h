#pragma once
// The names a resource file may use for numbers: the platform headers' constants for styles,
// virtual keys and dialog button ids, the resource files' own words (IDC_STATIC, languages) and
// the program's own ids from "#define" lines.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace rescomp {

class SymbolTable {
public:
    SymbolTable();
    // A later definition of the same name replaces the earlier one, as the preprocessor would warn
    // and do; headers shared between files define their ids once each anyway.
    void Define(const std::string& name, std::int64_t value) { m_values[name] = value; }
    std::optional<std::int64_t> Find(const std::string& name) const;
    // Takes every "#define NAME value" line whose value is a number or a known name (optionally in
    // parentheses); other lines, include guards and comments are passed over.
    void ReadHeader(const std::string& path);

private:
    std::unordered_map<std::string, std::int64_t> m_values;
};

} // namespace rescomp
