#pragma once
// The environment every test process starts in, set by the tests' main before GoogleTest or
// anything under test runs, and inherited by the programs a test starts.
// Fonts: fontconfig reads the tests' own configuration (FONTCONFIG_FILE), which names only the
// folders of the font packages the tests install and resolves the generic families in a fixed
// order, so that the fonts a machine has besides change no test's result. The program run outside
// the tests keeps the desktop's configuration.
// The user's session: a suite run from inside a desktop session leaves it alone. No variable names
// the user's display, session bus, sound server or input method, and the home, configuration, data,
// cache, state and runtime folders are fresh ones of the process's own, removed when it ends. A
// test that wants a display or a bus starts its own and names it while it needs it.

namespace testsupport {

void PrepareTestEnvironment();

} // namespace testsupport
