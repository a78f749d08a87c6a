/*
 * Checks how file names are turned into types, descriptions and icons, first against a small
 * database and icon theme written to a temporary folder, then against the desktop's own. The
 * fixture writes its files and then hands the folder to FileTypes, whose data folders are shared
 * state that SHGetFileInfoW and ExtractIconExW answer from. The tests of MimeDatabase and
 * IconTheme build their own objects over the same folder. Icons are judged by size and by the
 * colour of one pixel, which tells the source file. The last test needs the folders reset, as the
 * fixture's TearDown leaves them.
 */
#include "platform/shell/FileTypes.h"
#include "platform/shell/ShellApi.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/FileAttributes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::shell::FileTypes;
using platform::shell::IconTheme;
using platform::shell::MimeDatabase;

// A square PNG of one colour.
void WritePng(const fs::path& path, int size, COLORREF color) {
    // The theme's pictures lie several folders deep, so the folders are made first.
    fs::create_directories(path.parent_path());
    // A COLORREF keeps red in its lowest byte, while the 32-bit bitmap wants alpha, red, green and
    // blue from the top byte down. So kRed, 0x000000FF, becomes 0xFFFF0000 here.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size,
                                      0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) |
                                          GetBValue(color));
    const HBITMAP bitmap = CreateBitmap(size, size, 1, 32, pixels.data());
    ASSERT_TRUE(bitmap);
    std::string error;
    ASSERT_TRUE(platform::gdi::SavePng(bitmap, path.string(), &error)) << error;
    DeleteObject(bitmap);
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// The colour shows which file an icon came from: red and green are text-plain at 16 and 32 pixels,
// blue is hicolor's package-x-generic. Grey is shared by the twice-scale package-x-generic and by
// application-x-generic, so a grey archive icon would mean the wrong folder was used.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kGrey = RGB(128, 128, 128), kFolder = RGB(240, 200, 0);

// A desktop of the test's own: a handful of types, their descriptions and icon names, and a theme
// that inherits hicolor with icons of several sizes, one of them only for screens of twice the
// scale.
class FileTypesTest : public testing::Test {
protected:
    // Writes all the files before UseDataFolders, so it does not matter to the tests whether the
    // data is read at once or at first use.
    void SetUp() override {
        const fs::path& data = m_dir.Path();
        // Each good line is weight, type and pattern, with an optional flag; "cs" makes *.C match
        // in that case alone. The last lines are broken on purpose: one has no fields, one a
        // weight that is no number, one a weight of 500, one an empty type. Names ending in .brk
        // or .empty must therefore get no type.
        WriteText(data / "mime/globs2", "# generated\n"
                                        "50:text/plain:*.txt\n"
                                        "50:application/gzip:*.gz\n"
                                        "50:application/x-compressed-tar:*.tar.gz\n"
                                        "50:text/x-csrc:*.c\n"
                                        "50:text/x-c++src:*.C:cs\n"
                                        "50:text/x-makefile:makefile\n"
                                        "50:application/x-sharedlib:*.so.[0-9]*\n"
                                        "10:text/x-readme:readme*\n"
                                        "40:image/x-light:*.pic\n"
                                        "80:image/x-heavy:*.pic\n"
                                        "not a line\n"
                                        "x:text/broken:*.brk\n"
                                        "500:text/broken:*.brk\n"
                                        "50::*.empty\n");
        WriteText(data / "mime/icons", "text/x-csrc:text-x-c-custom\n");
        WriteText(data / "mime/generic-icons", "application/x-compressed-tar:package-x-generic\n");
        // The one description in the database. Its entities have to be decoded and the German
        // comment passed over; types without such a file get a name made from the extension
        // instead.
        WriteText(data / "mime/text/plain.xml",
                  "<?xml version=\"1.0\"?>\n<mime-type type=\"text/plain\">\n"
                  "  <comment>plain text &amp; &lt;more&gt;</comment>\n"
                  "  <comment xml:lang=\"de\">Klartext</comment>\n</mime-type>\n");
        // The 16x16@2 folder has the nominal size 16, so by size alone it would be a perfect match
        // for a 16 pixel icon. Its Scale=2 is what rules it out.
        WriteText(data / "icons/Adwaita/index.theme", "[Icon Theme]\nName=Test\nInherits=hicolor\n"
                                                      "Directories=16x16/mimetypes,32x32/mimetypes,"
                                                      "16x16@2/mimetypes,scalable/mimetypes\n\n"
                                                      "[16x16/mimetypes]\nSize=16\nType=Fixed\n\n"
                                                      "[32x32/mimetypes]\nSize=32\nType=Fixed\n\n"
                                                      "[16x16@2/mimetypes]\nSize=16\nScale=2\n\n"
                                                      "[scalable/mimetypes]\nSize=128\nType=Scalable\n");
        // Hicolor offers 48 pixels alone, so whatever is found here has to be scaled to give a 16
        // or 32 pixel icon.
        WriteText(data / "icons/hicolor/index.theme",
                  "[Icon Theme]\nDirectories=48x48/mimetypes\n[48x48/mimetypes]\nSize=48\n");
        WritePng(data / "icons/Adwaita/16x16/mimetypes/text-plain.png", 16, kRed);
        WritePng(data / "icons/Adwaita/32x32/mimetypes/text-plain.png", 32, kGreen);
        WritePng(data / "icons/Adwaita/16x16@2/mimetypes/package-x-generic.png", 32, kGrey);
        WritePng(data / "icons/hicolor/48x48/mimetypes/package-x-generic.png", 48, kBlue);
        // The sole picture for text-x-generic is a vector one, so a type that depends on it ends
        // up without an icon.
        WriteText(data / "icons/Adwaita/scalable/mimetypes/text-x-generic.svg", "<svg/>");
        WritePng(data / "icons/Adwaita/16x16/mimetypes/application-x-generic.png", 16, kGrey);
        WritePng(data / "icons/hicolor/48x48/mimetypes/folder.png", 48, kFolder);
        FileTypes::UseDataFolders({data.string()});
    }
    // The folders outlive a single test, so they are reset to the empty list. The desktop test
    // below sets none itself and relies on this.
    void TearDown() override { FileTypes::UseDataFolders({}); }

    std::string Data() const { return m_dir.Path().string(); }

    testsupport::TempDir m_dir;
};

// Where several patterns match, the longer one wins at equal weight, and the heavier one at equal
// length.
TEST_F(FileTypesTest, TypesByNameFollowCaseSuffixLengthAndWeight) {
    const MimeDatabase types({Data()});
    struct Case {
        const char* name;
        const char* type;
    };
    // a.tar.gz fits both *.gz and *.tar.gz at weight 50, and the longer pattern decides. a.pic
    // fits two patterns of the same length, and weight 80 beats 40. x.C takes the case-sensitive
    // *.C, while A.TXT still matches *.txt. README.md shows that a low weight of 10 is enough when
    // nothing else matches.
    const Case cases[] = {
        {".txt", "text/plain"},
        {"a.txt", "text/plain"},
        {"A.TXT", "text/plain"},
        {"a.gz", "application/gzip"},
        {"a.tar.gz", "application/x-compressed-tar"},
        {"B.Tar.GZ", "application/x-compressed-tar"},
        {"x.c", "text/x-csrc"},
        {"x.C", "text/x-c++src"},
        {"Makefile", "text/x-makefile"},
        {"libz.so.1", "application/x-sharedlib"},
        {"README.md", "text/x-readme"},
        {"a.pic", "image/x-heavy"},
        {"a.brk", ""},
        {"a.empty", ""},
        {"a.qqq", ""},
        {"noext", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(types.TypeOf(c.name), c.type) << "for " << c.name;
}

TEST_F(FileTypesTest, DescriptionsAndIconNamesComeFromTheDatabase) {
    // The first folder does not exist; the lookup must carry on to the second.
    const MimeDatabase types({"/nonexistent-first", Data()});
    EXPECT_EQ(types.Description("text/plain"), "plain text & <more>");
    EXPECT_EQ(types.Description("text/x-csrc"), "");
    // A type name that reads like a path has no description.
    EXPECT_EQ(types.Description("../../etc/passwd"), "");
    // The order is the order of preference: the name from mime/icons, then the type with its slash
    // turned into a dash, then the generic name of its media type.
    EXPECT_EQ(types.IconNames("text/x-csrc"),
              (std::vector<std::string>{"text-x-c-custom", "text-x-csrc", "text-x-generic"}));
    // The entry in generic-icons takes the place of the generic name made from the media type, so
    // application-x-generic is not in the list.
    EXPECT_EQ(types.IconNames("application/x-compressed-tar"),
              (std::vector<std::string>{"application-x-compressed-tar", "package-x-generic"}));
    // Without a slash there is no media type to build a name from, so the list is empty.
    EXPECT_EQ(types.IconNames("nonsense"), std::vector<std::string>{});
}

TEST_F(FileTypesTest, AMissingDatabaseKnowsNoType) {
    // One folder is missing and the other exists but has no mime folder inside; both count as no
    // database.
    const MimeDatabase types({"/nonexistent", (m_dir / "icons").string()});
    EXPECT_TRUE(types.Empty());
    EXPECT_EQ(types.TypeOf("a.txt"), "");
    EXPECT_EQ(types.Description("text/plain"), "");
}

TEST_F(FileTypesTest, ThemeIconsComeFromTheNearestSizeThroughTheInheritedThemes) {
    const IconTheme theme({Data()}, "Adwaita");
    const std::string adwaita = Data() + "/icons/Adwaita/";
    struct Case {
        const char* name;
        int size;
        std::string file;
    };
    // 24 lies 8 away from both 16 and 32, hence the rule for a tie. For package-x-generic at 16
    // the answer is a 48 pixel file: a distant size is better than none. A name with slashes in it
    // finds nothing.
    const Case cases[] = {
        {"text-plain", 16, adwaita + "16x16/mimetypes/text-plain.png"},
        {"text-plain", 32, adwaita + "32x32/mimetypes/text-plain.png"},
        // As far from 16 as from 32: the larger one shrinks.
        {"text-plain", 24, adwaita + "32x32/mimetypes/text-plain.png"},
        // The twice-scale folder is passed over for hicolor's.
        {"package-x-generic", 16, Data() + "/icons/hicolor/48x48/mimetypes/package-x-generic.png"},
        // Vector icons are not read.
        {"text-x-generic", 16, ""},
        {"missing", 16, ""},
        {"../Adwaita/16x16/mimetypes/text-plain", 16, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(theme.Find(c.name, c.size), c.file) << "for " << c.name << " at " << c.size;
    EXPECT_EQ(IconTheme({"/nonexistent"}, "Adwaita").Find("text-plain", 16), "");
}

// The icon's size and the colour of its middle pixel; the icon is destroyed.
struct IconLook {
    // These defaults are also what Look returns for a null icon, so table rows that expect no icon
    // give size 0 and CLR_INVALID.
    int width = 0, height = 0;
    COLORREF middle = CLR_INVALID;
};

// Takes over the icon: the handle is dead after the call, so anything drawn with it has to be
// drawn before.
IconLook Look(HICON icon) {
    IconLook look;
    if (const platform::gdi::IconObject* object = platform::gdi::IconFrom(icon)) {
        look.width = object->Width();
        look.height = object->Height();
        // A pixel is four bytes in the order blue, green, red, alpha, so RGB takes them backwards.
        // For a 16 pixel icon this reads row 8 at byte 32.
        const BYTE* pixel = object->color->Row(look.height / 2) + 4 * (look.width / 2);
        look.middle = RGB(pixel[2], pixel[1], pixel[0]);
    }
    DestroyIcon(icon);
    return look;
}

TEST_F(FileTypesTest, FileInfoGivesTheTypesIconAtTheAskedSizeAndItsName) {
    // SHGFI_USEFILEATTRIBUTES has the name judged without a file behind it. Large is what one gets
    // without SHGFI_SMALLICON, so kLarge simply leaves that flag out.
    constexpr UINT kSmall = SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME;
    constexpr UINT kLarge = SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME;
    struct Case {
        const wchar_t* name;
        UINT flags;
        int size;
        COLORREF middle;
        const wchar_t* typeName;
    };
    // archive.tar.gz resolves to package-x-generic, found in hicolor at 48 pixels and scaled to 16
    // or 32, hence blue. Its type has no description, so the name comes from the last extension:
    // GZ File. For .c the one picture among its icon names is the vector text-x-generic, so it
    // gets no icon but still a name.
    const Case cases[] = {
        {L".txt", kSmall, 16, kRed, L"plain text & <more>"},
        {L".TXT", kLarge, 32, kGreen, L"plain text & <more>"},
        {L"archive.tar.gz", kSmall, 16, kBlue, L"GZ File"},
        {L"/some/folder/archive.tar.gz", kLarge, 32, kBlue, L"GZ File"},
        {L".qqq", kSmall, 0, CLR_INVALID, L"QQQ File"},
        {L"noext", kSmall, 0, CLR_INVALID, L"File"},
        {L".c", kSmall, 0, CLR_INVALID, L"C File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        SHFILEINFOW info{};
        // The call succeeds with 1 even in the rows without an icon; the missing icon shows in
        // hIcon alone.
        EXPECT_EQ(SHGetFileInfoW(c.name, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, c.flags), 1u);
        EXPECT_EQ(std::wstring(info.szTypeName), c.typeName);
        const IconLook look = Look(info.hIcon);
        EXPECT_EQ(look.width, c.size);
        EXPECT_EQ(look.height, c.size);
        EXPECT_EQ(look.middle, c.middle);
    }
}

TEST_F(FileTypesTest, FileInfoWithoutADatabaseGivesNoIcon) {
    // Replaces the folders the fixture set, and TearDown resets them afterwards. With no
    // description to be had, .txt falls back to the name made from its extension.
    FileTypes::UseDataFolders({(m_dir / "nowhere").string()});
    SHFILEINFOW info{};
    EXPECT_EQ(SHGetFileInfoW(L".txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                             SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME),
              1u);
    EXPECT_EQ(info.hIcon, nullptr);
    EXPECT_EQ(std::wstring(info.szTypeName), L"TXT File");
}

TEST_F(FileTypesTest, FileInfoOfAPathLooksAtTheFile) {
    const std::wstring missing = (m_dir / "missing.txt").wstring();
    SHFILEINFOW info{};
    // Without SHGFI_USEFILEATTRIBUTES the path must exist, so the missing file fails here. The
    // next call does not need the file, but is refused because the size given is one byte short of
    // the structure.
    EXPECT_EQ(SHGetFileInfoW(missing.c_str(), 0, &info, sizeof info, SHGFI_TYPENAME), 0u);
    EXPECT_EQ(
        SHGetFileInfoW(missing.c_str(), 0, &info, sizeof info - 1, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES),
        0u);
    WriteText(m_dir / "present.txt", "x");
    EXPECT_EQ(
        SHGetFileInfoW((m_dir / "present.txt").wstring().c_str(), 0, &info, sizeof info, SHGFI_TYPENAME), 1u);
    EXPECT_EQ(std::wstring(info.szTypeName), L"plain text & <more>");
}

TEST_F(FileTypesTest, TheSystemLibrarysFileAndFolderIconsComeFromTheTheme) {
    struct Case {
        const wchar_t* file;
        int index;
        UINT extracted;
        COLORREF middle;
    };
    // The library is recognised by the last part of its path in any case, and no real file is
    // needed. Index 0 is the blank document and 3 the folder; index 1 and other libraries yield
    // nothing. The grey picture exists at 16 pixels alone and is enlarged for the 32 pixel icon.
    const Case cases[] = {
        // No picture of the blank document but a vector one: the generic application's.
        {L"shell32.dll", 0, 1, kGrey},
        {L"SHELL32.DLL", 3, 1, kFolder},
        {L"/some/folder/shell32.dll", 3, 1, kFolder},
        {L"shell32.dll", 1, 0, CLR_INVALID},
        {L"user32.dll", 0, 0, CLR_INVALID},
        {L"", 0, 0, CLR_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)) + " " + std::to_string(c.index));
        // Both handles start out non-null, so the rows that extract nothing do not begin with the
        // answer they expect.
        HICON large = reinterpret_cast<HICON>(1), small = reinterpret_cast<HICON>(1);
        EXPECT_EQ(ExtractIconExW(c.file, c.index, &large, &small, 1), c.extracted);
        const IconLook bigLook = Look(large), smallLook = Look(small);
        // The returned count is 1 although a large and a small icon are both handed out: it counts
        // indexes, not handles.
        EXPECT_EQ(bigLook.width, c.extracted ? 32 : 0);
        EXPECT_EQ(smallLook.width, c.extracted ? 16 : 0);
        EXPECT_EQ(bigLook.middle, c.middle);
        EXPECT_EQ(smallLook.middle, c.middle);
    }
    HICON small = nullptr;
    // Either output may be left out; here just the small icon is wanted.
    EXPECT_EQ(ExtractIconExW(L"shell32.dll", 3, nullptr, &small, 1), 1u);
    EXPECT_EQ(Look(small).width, 16);

    FileTypes::UseDataFolders({(m_dir / "nowhere").string()});
    HICON large = nullptr;
    // small still holds the handle that Look destroyed above, so finding it null afterwards proves
    // that the failing call clears its outputs.
    EXPECT_EQ(ExtractIconExW(L"shell32.dll", 0, &large, &small, 1), 0u);
    EXPECT_EQ(large, nullptr);
    EXPECT_EQ(small, nullptr);
}

// The desktop's own database and theme, which the program's install puts on every machine. The
// icons are drawn side by side, small above large, into build/shell-file-icons.png for looking.
TEST(DesktopFileTypesTest, KnowsCommonTypesAndHasTheirIcons) {
    // Not a test of the fixture, so no folders are set here: what is read depends on the machine,
    // and the checks keep to common types.
    const auto types = FileTypes::Desktop();
    EXPECT_EQ(types->Types().TypeOf("a.txt"), "text/plain");
    EXPECT_EQ(types->Types().TypeOf("A.TAR.GZ"), "application/x-compressed-tar");
    EXPECT_FALSE(types->Types().Description("text/plain").empty());

    const wchar_t* names[] = {L".txt", L".png", L".tar.gz", L".mp3", L".pdf", L".html", L".zip", L".avi"};
    // A cell of 40 pixels leaves the 32 pixel icon a margin of 4 on each side. With eight names
    // and two system icons the canvas is 400 by 80.
    constexpr int kCell = 40;
    // Then the system library's file and folder icons.
    constexpr int kColumns = static_cast<int>(std::size(names)) + 2;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP canvas = CreateBitmap(kCell * kColumns, 2 * kCell, 1, 32, nullptr);
    const HGDIOBJ old = SelectObject(dc, canvas);
    // The bitmap was created without pixels, so it is painted white before the icons go on it.
    PatBlt(dc, 0, 0, kCell * kColumns, 2 * kCell, WHITENESS);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(names[i])));
        for (const bool small : {true, false}) {
            SHFILEINFOW info{};
            EXPECT_EQ(SHGetFileInfoW(names[i], FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                     SHGFI_ICON | (small ? SHGFI_SMALLICON : 0) | SHGFI_USEFILEATTRIBUTES |
                                         SHGFI_TYPENAME),
                      1u);
            // The wording depends on the installed database, so the check is just that there is
            // some.
            EXPECT_NE(std::wstring(info.szTypeName), L"") << "the type's description";
            const int size = small ? 16 : 32;
            // Drawn before Look, which destroys the icon. The large icon of .tar.gz, at i = 2,
            // goes to x = 84, y = 44.
            DrawIconEx(dc, static_cast<int>(i) * kCell + 4, small ? 4 : kCell + 4, info.hIcon, size, size, 0,
                       nullptr, DI_NORMAL);
            const IconLook look = Look(info.hIcon);
            EXPECT_EQ(look.width, size);
            EXPECT_EQ(look.height, size);
        }
    }
    for (const int index : {0, 3}) {
        SCOPED_TRACE(index);
        HICON large = nullptr, small = nullptr;
        EXPECT_EQ(ExtractIconExW(L"shell32.dll", index, &large, &small, 1), 1u);
        // The file icon takes the ninth column, x = 324, and the folder the tenth, x = 364.
        const int x = (static_cast<int>(std::size(names)) + (index ? 1 : 0)) * kCell + 4;
        DrawIconEx(dc, x, 4, small, 16, 16, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, x, kCell + 4, large, 32, 32, 0, nullptr, DI_NORMAL);
        EXPECT_EQ(Look(small).width, 16);
        EXPECT_EQ(Look(large).width, 32);
    }
    // The canvas has to leave the device context before it is saved and deleted, as GDI does not
    // delete a bitmap that is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The first parent_path drops the program's name and the next two climb two folders, so a
    // program at build/tests/shell/name yields build. Moving the program to another depth moves
    // the picture as well.
    const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    EXPECT_TRUE(platform::gdi::SavePng(canvas, (build / "shell-file-icons.png").string(), &error)) << error;
    DeleteObject(canvas);
}

} // namespace
