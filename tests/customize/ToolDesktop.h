/*
 * Builds a throwaway desktop in a temporary folder, so that looking up a shell script's icon and
 * finding backup.sh on PATH do not depend on the machine. The constructor writes a type table, two
 * icon themes and a red icon, and only then points FileTypes at them. MiddleOf lets a test compare
 * an icon it was given with kScriptRed. An object must live as long as the code that relies on
 * these lookups, since the settings are global to the process.
 */
#pragma once
// A desktop of the user-tool tests' own: shell scripts have a red icon in its icon theme, and a
// folder of its own, the only one on PATH, holds the script backup.sh. Both go when it goes.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/shell/FileTypes.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace customizetest {

inline constexpr COLORREF kScriptRed = RGB(255, 0, 0);

class ToolDesktop {
public:
    ToolDesktop() {
        const std::filesystem::path data = m_dir.Path() / "data";
        // Maps *.sh to application/x-shellscript with weight 50. The icon file below bears the
        // same type name with its slash turned into a dash.
        WriteTextFile(data / "mime/globs2", "50:application/x-shellscript:*.sh\n");
        WriteTextFile(data / "icons/Adwaita/index.theme", "[Icon Theme]\nName=Test\nInherits=hicolor\n"
                                                          "Directories=16x16/mimetypes\n\n"
                                                          "[16x16/mimetypes]\nSize=16\nType=Fixed\n");
        WriteTextFile(data / "icons/hicolor/index.theme", "[Icon Theme]\nDirectories=\n");
        // WriteTextFile makes the folders of its own files, but the picture is saved by SavePng,
        // so its folder is made here.
        std::filesystem::create_directories(data / "icons/Adwaita/16x16/mimetypes");
        // These pixels hold alpha in the top byte, then red, green and blue: 0xFFFF0000 is opaque
        // red, the same colour as kScriptRed, though a COLORREF keeps red in its lowest byte.
        std::vector<std::uint32_t> red(16 * 16, 0xFFFF0000u);
        const HBITMAP hRed = CreateBitmap(16, 16, 1, 32, red.data());
        std::string error;
        EXPECT_TRUE(platform::gdi::SavePng(
            hRed, (data / "icons/Adwaita/16x16/mimetypes/application-x-shellscript.png").string(), &error))
            << error;
        DeleteObject(hRed);
        platform::shell::FileTypes::UseDataFolders({data.string()});
        WriteTextFile(m_dir.Path() / "bin" / "backup.sh", "#!/bin/sh\n");
    }
    // The body runs before the members are destroyed, so FileTypes lets go of the data folder
    // while it still exists.
    ~ToolDesktop() { platform::shell::FileTypes::UseDataFolders({}); }
    ToolDesktop(const ToolDesktop&) = delete;
    ToolDesktop& operator=(const ToolDesktop&) = delete;

    const std::filesystem::path& Dir() const { return m_dir.Path(); }

    // The colour of the icon's middle pixel.
    static COLORREF MiddleOf(HICON hIcon) {
        // The bitmap starts opaque white, so an icon that is transparent in the middle or draws
        // nothing gives white and cannot pass for the red one.
        std::vector<std::uint32_t> pixels(16 * 16, 0xFFFFFFFFu);
        const HBITMAP hBitmap = CreateBitmap(16, 16, 1, 32, pixels.data());
        const HDC hDC = CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = SelectObject(hDC, hBitmap);
        DrawIconEx(hDC, 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
        const COLORREF color = GetPixel(hDC, 8, 8);
        // A bitmap cannot be deleted while a device context holds it, so the old one goes back in
        // first.
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        DeleteObject(hBitmap);
        return color;
    }

private:
    static void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Must stay above m_path, whose initializer reads it. Members are destroyed in reverse order,
    // so PATH is put back before the folder goes.
    testsupport::TempDir m_dir;
    testsupport::ScopedVariable m_path{"PATH", (m_dir.Path() / "bin").string().c_str()};
};

} // namespace customizetest
