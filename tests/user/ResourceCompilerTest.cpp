// Runs the resource compiler on small files of its own and reads what it says and writes.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// What one run left behind. exitCode is -1 if the compiler did not exit normally, and output is
// empty if it wrote no file.
struct CompilerRun {
    int exitCode;
    std::string errors;
    std::string output;
};

// Reads in binary so that the bytes stay as they are. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ResourceCompilerTest : public ::testing::Test {
protected:
    // The stream is a temporary, closed at the end of its statement, so the content is on disk
    // before the compiler starts. An existing file of that name is replaced.
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    CompilerRun Compile(const std::string& source) {
        const auto input = Write("input.rsc", source);
        const auto output = m_dir / "out.cpp";
        const auto errors = m_dir / "errors.txt";
        // The quotes keep paths with spaces whole in the shell. The error stream goes to a file,
        // since std::system returns nothing but a status.
        const std::string command = std::string("'") + ORVANE_RESCOMP + "' -o '" + output.string() + "' '" +
                                    input.string() + "' 2> '" + errors.string() + "'";
        // This is a wait status and not an exit code, so it has to be unpacked with WIFEXITED and
        // WEXITSTATUS.
        const int status = std::system(command.c_str());
        return CompilerRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors),
                           std::filesystem::exists(output) ? ReadAll(output) : std::string()};
    }

    // The path exactly as Compile passes it on the command line, which is how error messages must
    // begin.
    std::string InputName() const { return (m_dir / "input.rsc").string(); }

    testsupport::TempDir m_dir;
};

TEST_F(ResourceCompilerTest, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"// comment\n\nSTRINGTABLE\n    IDS_NOWHERE \"x\"\nEND\n", 4, "unknown name IDS_NOWHERE"},
        {"STRINGTABLE\n  1 \"a\"\nEND\nSTRINGTABLE\n  1 \"b\"\nEND\n", 5, "already defined at"},
        {"STRINGTABLE\n  1 \"bad \\q escape\"\nEND\n", 2, "unknown escape"},
        {"STRINGTABLE\n  1 \"open\nEND\n", 2, "not closed"},
        {"\n\nMENU 5\n  POPUP \"&File\"\n    MENUITEM \"&Open\" 100\n", 4, "not closed with END"},
        {"MENU 5\n  POPUP \"&File\"\n    MENUITEM \"&Open\" 100 SHINY\n  END\nEND\n", 3,
         "unknown menu flag SHINY"},
        {"ACCELERATORS 1\n  \"ab\" 100 VIRTKEY\nEND\n", 2, "one character"},
        {"DIALOG 1 0 0 10 10\n  SLIDER \"x\" 5 0 0 1 1\nEND\n", 2, "unknown dialog statement SLIDER"},
        {"DIALOG 1 0 0 10 40000\nEND\n", 1, "out of range"},
        {"TOOLBAR 1 16 15\n  BUTTON 100\n  SPACER\nEND\n", 3, "expected BUTTON or SEPARATOR"},
        {"1 BITMAP \"missing.bmp\"\n", 1, "cannot read"},
        {"1 WAVE \"input.rsc\"\n", 1, "unknown resource kind WAVE"},
        {"MENU 0\n  MENUITEM \"x\" 1\nEND\n", 1, "out of range"},
        {"STRINGTABLE\n  1 \"a\" extra\nEND\n", 2, "unexpected text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const CompilerRun run = Compile(c.source);
        EXPECT_EQ(run.exitCode, 1);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with file and line.
        EXPECT_EQ(run.errors.rfind(InputName() + ":" + std::to_string(c.line) + ": ", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_TRUE(run.output.empty());
    }
}

TEST_F(ResourceCompilerTest, ErrorsInAnEmbeddedFileNameTheLineThatEmbedsIt) {
    // A bitmap file starts with BM, so this one is refused for its first bytes and not for being
    // too short. It lies beside the input, where the relative name finds it.
    Write("broken.bmp", "XX not a bitmap at all, but long enough");
    const CompilerRun run = Compile("\n1 BITMAP \"broken.bmp\"\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.rfind(InputName() + ":2: not a BMP file", 0), 0u) << run.errors;
}

TEST_F(ResourceCompilerTest, SymbolsComeFromHeadersAndDefines) {
    // Covers a plain number with a trailing comment, a name defined by another in brackets, and a
    // define that is no number, which must not stop the compile as long as nothing uses it.
    Write("ids.h", "#pragma once\n#ifndef X\n#define IDM_A 40001 // a\n#define IDM_B (IDM_A)\n"
                   "#define NOT_A_NUMBER foo(1)\n#endif\n");
    const CompilerRun run =
        Compile("#include \"ids.h\"\n#define IDM_C 0x9C41\n"
                "MENU 1\n  MENUITEM \"a\" IDM_A\n  MENUITEM \"b\" IDM_B\n  MENUITEM \"c\" IDM_C\nEND\n");
    // Stops here on failure, as counting bytes in missing output would tell nothing.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // 40001 = 0x9C41, written little-endian after each item's flags.
    size_t found = 0;
    // Moves on by one character after each match. All three names stand for the same value, so one
    // match is expected for each menu item.
    for (size_t pos = 0; (pos = run.output.find("0x41, 0x9c", pos)) != std::string::npos; ++pos)
        ++found;
    EXPECT_EQ(found, 3u);
}

} // namespace
