#pragma once
// The environment every test process starts in, set by the tests' main before GoogleTest or
// anything under test runs, and inherited by the programs a test starts.
// Fonts: fontconfig reads the tests' own configuration (FONTCONFIG_FILE), which names only the
// folders of the font packages the tests install and resolves the generic families in a fixed
// order, so that the fonts a machine has besides change no test's result. The program run outside
// the tests keeps the desktop's configuration.

namespace testsupport {

void PrepareTestEnvironment();

} // namespace testsupport
