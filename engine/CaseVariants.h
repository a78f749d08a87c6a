#pragma once
// Which characters a case-insensitive match takes for a lower-cased pattern character: every
// character whose simple lower case it is, found once for the whole program. The text finder
// searches a file's bytes for their encodings, so none may be missing: beside the two cases of
// a letter there are signs that lower-case into a letter of another block (the Kelvin sign into
// "k", the dotted capital I into "i", the Angstrom sign into "å").

#include <vector>

namespace engine {

// The characters whose lower case is lower; lower itself among them when it is its own lower
// case. Sorted.
std::vector<wchar_t> CharactersLoweringTo(wchar_t lower);

} // namespace engine
