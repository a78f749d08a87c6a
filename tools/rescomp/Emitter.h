#pragma once
// Writes the compiled resources as C++: one byte array per resource and a table that registers
// them with the program's module when the program starts.

#include "Compiler.h"

#include <ostream>

namespace rescomp {

void EmitSource(std::ostream& out, const std::vector<Resource>& resources);

// A make-style dependency line, so that the build recompiles when any file read changes.
void EmitDependencies(std::ostream& out, const std::string& target, const std::vector<std::string>& files);

} // namespace rescomp
