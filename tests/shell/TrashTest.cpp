/*
 * Checks what deleting to the trash leaves on disk, in two ways: through the shell's delete
 * operation on lists of entries, which fills the home trash, and through a Trash object with its
 * own device lookup, for entries on another file system. A trash keeps an entry under files/ and a
 * record of its origin and date under info/, and the tests compare both halves. Records are read
 * by a strict parser that gives empty fields for a malformed one, so a bad record fails the
 * comparison. Tests that loop over cases clear the trash or the folders involved where a later
 * case needs them fresh.
 */
#include "platform/shell/Trash.h"

#include "platform/base/FileTime.h"
#include "tests/shell/FileOperationFixture.h"

#include <cctype>
#include <ctime>
#include <functional>
#include <iomanip>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace shelltest {
namespace {

// FOF_ALLOWUNDO turns the delete into a move to the trash; FOF_NOCONFIRMATION leaves out the
// question, so these runs need no answer prepared.
constexpr FILEOP_FLAGS kToTrashUnasked = FOF_ALLOWUNDO | FOF_NOCONFIRMATION;
// One NUL, which with the string's own terminator makes the double NUL that ends a list of paths:
// an empty list, as a delete has no target.
const std::wstring kNoTarget(1, L'\0');

// The Unix time of a local "YYYY-MM-DDThh:mm:ss", -1 when it does not read so.
std::int64_t LocalSeconds(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
    // The text does not say whether summer time applied, so this is left open; a fixed 0 would
    // claim that it did not.
    local.tm_isdst = -1;
    std::int64_t seconds = -1;
    // The stream is tested first, so a date that was read halfway is not converted.
    return in && platform::UnixFromLocalTm(local, seconds) ? seconds : -1;
}

// Asks about the entry itself and not a link's target. The mask drops the file type but keeps the
// sticky bit with the permissions. A missing entry gives 0, which cannot pass for the 0700
// expected below.
unsigned Mode(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class TrashTest : public FileOperationTest {
protected:
    // The home trash, inside the test's data folder.
    fs::path Home() const { return m_dir / "data/Trash"; }

    struct Info {
        std::string path;
        std::string date;
    };
    // What an info file records, empty when it does not read as one: the header, one line of path and
    // one of a deletion date shaped as below ('d' a digit), nothing else.
    static Info ReadInfo(const fs::path& info) {
        constexpr std::string_view kHead = "[Trash Info]\nPath=";
        constexpr std::string_view kDateLine = "\nDeletionDate=";
        constexpr std::string_view kDateShape = "dddd-dd-ddTdd:dd:dd";
        const std::string content = Read(info);
        const size_t date = content.find(kDateLine);
        // The exact length rules out anything after the date. With the path "/t/a" the date line
        // starts at 18 + 4 = 22, so the content must be 22 + 14 + 19 + 1 = 56 bytes, the last a
        // line end. The check against the head's size keeps the unsigned subtraction below from
        // wrapping.
        if (!content.starts_with(kHead) || date == std::string::npos || date < kHead.size() ||
            content.size() != date + kDateLine.size() + kDateShape.size() + 1 || content.back() != '\n')
            return {};
        const std::string path = content.substr(kHead.size(), date - kHead.size());
        const std::string stamp = content.substr(date + kDateLine.size(), kDateShape.size());
        for (size_t i = 0; i < kDateShape.size(); ++i) {
            // Checks the shape and not the ranges, so a month of 99 passes here. The cast is
            // needed because isdigit is undefined for a negative char.
            const bool bFits = kDateShape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(stamp[i])) != 0
                                                    : stamp[i] == kDateShape[i];
            if (!bFits)
                return {};
        }
        // The path may hold no line end, since that would put another line between the header and
        // the date.
        return path.find('\n') == std::string::npos ? Info{path, stamp} : Info{};
    }
    static std::string RecordedPath(const fs::path& info) { return ReadInfo(info).path; }

    // The folder the test works in, as the trash records it: links resolved.
    const std::string m_real = fs::canonical(m_dir.Path()).string();
};

TEST_F(TrashTest, FileAndFolderGoToTheHomeTrashWithWhereAndWhenTheyWent) {
    Write(*this / "a.txt", "a");
    Write(*this / "folder/inner/b.txt", "b");
    const std::int64_t before = std::time(nullptr);
    EXPECT_EQ(Run(FO_DELETE, List({*this / "a.txt", *this / "folder"}), kNoTarget, kToTrashUnasked), 0);
    const std::int64_t after = std::time(nullptr);

    EXPECT_FALSE(fs::exists(*this / "a.txt"));
    EXPECT_FALSE(fs::exists(*this / "folder"));
    EXPECT_EQ(Read(Home() / "files/a.txt"), "a");
    EXPECT_EQ(Read(Home() / "files/folder/inner/b.txt"), "b");
    for (const char* name : {"a.txt", "folder"}) {
        SCOPED_TRACE(name);
        const Info info = ReadInfo(Home() / "info" / (std::string(name) + ".trashinfo"));
        EXPECT_EQ(info.path, m_real + "/" + name);
        // The record has whole seconds, and so do the two times taken around the run, so the
        // bounds are inclusive: all three may be the same second.
        EXPECT_LE(before, LocalSeconds(info.date)) << info.date;
        EXPECT_LE(LocalSeconds(info.date), after) << info.date;
    }
    // Open to the owner alone, as the trash shows the names, origins and content of what was
    // deleted.
    for (const fs::path& folder : {Home(), Home() / "files", Home() / "info"})
        EXPECT_EQ(Mode(folder), 0700u) << folder;
    EXPECT_TRUE(m_user.Boxes().empty()) << "nothing asked";
}

TEST_F(TrashTest, ConfirmationSpeaksOfTheTrashAndDecliningChangesNothing) {
    struct Case {
        std::vector<const char*> entries;
        const wchar_t* question;
        const wchar_t* caption;
    };
    std::vector<Case> cases = {
        {{"a.txt"}, L"Are you sure you want to move 'a.txt' to the Trash?", L"Confirm File Delete"},
        {{"folder"}, L"Are you sure you want to move 'folder' to the Trash?", L"Confirm Folder Delete"},
        {{"a.txt", "folder"},
         L"Are you sure you want to move these 2 items to the Trash?",
         L"Confirm Multiple File Delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.entries));
        Write(*this / "a.txt", "a");
        Write(*this / "folder/inner.txt", "inner");
        std::vector<fs::path> entries;
        for (const char* entry : c.entries)
            entries.push_back(*this / entry);
        const std::wstring list = List(entries);
        // The recorder keeps its boxes from one case to the next, so those of this case start at
        // this index.
        const std::size_t asked = m_user.Boxes().size();

        m_user.SetAnswer(IDNO);
        // Without FOF_NOCONFIRMATION the question is asked. A No is reported twice, by the result
        // and by the aborted flag.
        EXPECT_EQ(Run(FO_DELETE, list, kNoTarget, FOF_ALLOWUNDO), ERROR_CANCELLED);
        EXPECT_TRUE(m_aborted);
        for (const char* entry : c.entries)
            EXPECT_TRUE(fs::exists(*this / entry)) << entry;
        EXPECT_FALSE(fs::exists(Home())) << "no trash made for nothing";

        m_user.SetAnswer(IDYES);
        EXPECT_EQ(Run(FO_DELETE, list, kNoTarget, FOF_ALLOWUNDO), 0);
        EXPECT_FALSE(m_aborted);
        for (const char* entry : c.entries) {
            EXPECT_FALSE(fs::exists(*this / entry)) << entry;
            EXPECT_TRUE(fs::exists(Home() / "files" / entry)) << entry;
        }

        const std::vector<MessageBoxRecorder::Box> boxes = m_user.Boxes();
        // One box for the run answered No and one for the run answered Yes, also when the list has
        // two entries: the question is asked once for the whole list.
        ASSERT_EQ(boxes.size(), asked + 2);
        for (std::size_t i = asked; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].text, c.question);
            EXPECT_EQ(boxes[i].caption, c.caption);
            EXPECT_EQ(boxes[i].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
        }
        // The next case expects no trash after its No and reuses the same names, so it must start
        // without one.
        fs::remove_all(Home());
    }
}

TEST_F(TrashTest, ATakenTrashNameIsNumberedAndNeverReplaced) {
    Write(*this / "x/a.txt", "x");
    Write(*this / "y/a.txt", "y");
    Write(*this / "z/a.txt", "z");
    // Left in files/ without its info file, by a program that stopped half-way.
    Write(Home() / "files/a.txt.3", "left behind");
    EXPECT_EQ(Run(FO_DELETE, List({*this / "x/a.txt", *this / "y/a.txt", *this / "z/a.txt"}), kNoTarget,
                  kToTrashUnasked),
              0);
    struct Trashed {
        const char* name;
        const char* from;
    };
    // The first entry keeps its name. The second finds "a.txt" taken and becomes "a.txt.2". The
    // third finds both taken and then "a.txt.3" in files/, though no info file speaks for it, and
    // so becomes "a.txt.4". The records still give the original names.
    for (const Trashed t : {Trashed{"a.txt", "x"}, Trashed{"a.txt.2", "y"}, Trashed{"a.txt.4", "z"}}) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(Read(Home() / "files" / t.name), t.from);
        EXPECT_EQ(RecordedPath(Home() / "info" / (std::string(t.name) + ".trashinfo")),
                  m_real + "/" + t.from + "/a.txt");
    }
    EXPECT_EQ(Read(Home() / "files/a.txt.3"), "left behind");
    // The number passed over must not keep an info file, which would tie the leftover file to an
    // origin that is not its own.
    EXPECT_FALSE(fs::exists(Home() / "info/a.txt.3.trashinfo"));
}

TEST_F(TrashTest, NamesAreRecordedPercentEncodedAndKeptWhole) {
    std::string accents;
    // 125 characters of two bytes make 250 bytes. With the 10 bytes of ".trashinfo" that exceeds
    // the usual limit of 255 for a name, which leaves 245. Byte 245 would be the first half of a
    // character, so the cut falls at 244, after 122 whole ones.
    for (int i = 0; i < 125; ++i)
        accents += "\xc3\xa9";
    std::string encodedAccents;
    for (int i = 0; i < 125; ++i)
        encodedAccents += "%C3%A9";
    struct Case {
        std::string name;     // as the file system has it
        std::string recorded; // in the info file
        std::string trashed;  // the name in files/
    };
    // Letters, digits and "-", "_", ".", "~" are recorded as they are, other bytes as a percent
    // sign and two capital hex digits. This works byte by byte, so 0xFF, which is not valid UTF-8,
    // is recorded as well. The name in files/ is not encoded.
    std::vector<Case> cases = {
        {"my file.txt", "my%20file.txt", "my file.txt"},
        {"a-b_c.~d", "a-b_c.~d", "a-b_c.~d"},
        {"\xc3\xbc%#?+.txt", "%C3%BC%25%23%3F%2B.txt", "\xc3\xbc%#?+.txt"},
        {"raw\xff", "raw%FF", "raw\xff"},
        // 250 bytes: its info file's name would be too long, so the trashed name is cut before a
        // character that would not fit whole; the info file keeps the whole name.
        {accents, encodedAccents, accents.substr(0, 244)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        Write(*this / c.name, c.name);
        EXPECT_EQ(Run(FO_DELETE, List({*this / c.name}), kNoTarget, kToTrashUnasked), 0);
        EXPECT_EQ(Read(Home() / "files" / c.trashed), c.name);
        // The folder's path is compared unencoded, so the test's folder must not have a name with
        // characters that would be escaped.
        EXPECT_EQ(RecordedPath(Home() / "info" / (c.trashed + ".trashinfo")), m_real + "/" + c.recorded);
        EXPECT_FALSE(fs::exists(fs::symlink_status(*this / c.name)));
    }
}

TEST_F(TrashTest, AFailureNamesTheEntryAndLeavesItAndTheRestInPlace) {
    struct Case {
        const char* entry;
        int result;
        const wchar_t* message;
    };
    std::vector<Case> cases = {
        {"missing.txt", ERROR_FILE_NOT_FOUND,
         L"Cannot move missing.txt to the Trash: The system cannot find the file specified."},
        // The folder that holds the trash cannot go into it; the info file claimed for it goes again.
        {"data", ERROR_INVALID_PARAMETER, L"Cannot move data to the Trash: The parameter is incorrect."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Write(*this / "a.txt", "a");
        Write(*this / "c.txt", "c");
        const std::size_t shown = m_user.Boxes().size();
        // The failing entry stands in the middle to show both sides: the list is worked through in
        // order, what came before stays done, and the run stops there, so "c.txt" is not touched.
        EXPECT_EQ(Run(FO_DELETE, List({*this / "a.txt", *this / c.entry, *this / "c.txt"}), kNoTarget,
                      kToTrashUnasked),
                  c.result);
        EXPECT_EQ(Read(Home() / "files/a.txt"), "a") << "what went before the failure stays in the trash";
        EXPECT_EQ(Read(*this / "c.txt"), "c");
        std::vector<std::string> infos;
        for (const fs::directory_entry& info : fs::directory_iterator(Home() / "info"))
            infos.push_back(info.path().filename().string());
        // The complete listing is compared, so an info file left behind for the failed entry would
        // show up.
        EXPECT_EQ(infos, std::vector<std::string>{"a.txt.trashinfo"});

        const std::vector<MessageBoxRecorder::Box> boxes = m_user.Boxes();
        ASSERT_EQ(boxes.size(), shown + 1);
        EXPECT_EQ(boxes.back().text, c.message);
        EXPECT_EQ(boxes.back().caption, L"Error Deleting File or Folder");
        EXPECT_EQ(boxes.back().type, static_cast<UINT>(MB_OK | MB_ICONERROR));
        // Takes away the trash but not the "data" folder around it, which is the entry of the
        // second case. It also frees the name "a.txt".
        fs::remove_all(Home());
    }
    EXPECT_TRUE(fs::is_directory(*this / "data"));
}

TEST_F(TrashTest, ALinkIsTrashedItselfNotWhatItPointsTo) {
    Write(*this / "kept/file.txt", "kept");
    fs::create_directory_symlink(*this / "kept", *this / "link");
    EXPECT_EQ(Run(FO_DELETE, List({*this / "link"}), kNoTarget, kToTrashUnasked), 0);
    // symlink_status looks at the link itself; a plain exists would follow it and would miss a
    // link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(*this / "link")));
    ASSERT_TRUE(fs::is_symlink(Home() / "files/link"));
    // The link's text is unchanged, and since it is an absolute path it still leads to the kept
    // folder from inside the trash.
    EXPECT_EQ(fs::read_symlink(Home() / "files/link"), *this / "kept");
    EXPECT_EQ(Read(*this / "kept/file.txt"), "kept");
    EXPECT_EQ(RecordedPath(Home() / "info/link.trashinfo"), m_real + "/link");
}

// The folder "mnt" plays another file system: everything in it reports a device of its own.
TEST_F(TrashTest, AnEntryOnAnotherFileSystemGoesToTheTrashAtItsTopOrNowhere) {
    const fs::path mnt = fs::path(m_real) / "mnt";
    const fs::path elsewhere = fs::path(m_real) / "elsewhere";
    // Only the device lookup is replaced; folders and moves are real. A path that cannot be
    // examined has no device.
    const platform::shell::Trash trash(
        Home().string(), [mnt](const std::string& path) -> std::optional<dev_t> {
            struct stat status {};
            if (lstat(path.c_str(), &status) != 0)
                return std::nullopt;
            // The slash in the prefix keeps a sibling such as "mnt2" from counting as inside.
            const bool inside = path == mnt.string() || path.starts_with(mnt.string() + "/");
            // Any number other than the real one would do, as long as all paths inside get the
            // same.
            return inside ? status.st_dev + 1 : status.st_dev;
        });
    const std::string uid = std::to_string(geteuid());
    const auto sticky = [](const fs::path& folder) {
        fs::create_directories(folder);
        // Set separately because the mode of a new folder is cut down by the umask, which would
        // usually take away the write permission for others.
        fs::permissions(folder, static_cast<fs::perms>(01777));
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string trash; // under mnt; empty when the entry must stay
    };
    // The shared ".Trash" serves when it is a real folder with the sticky bit and our folder in it
    // is not a link. Otherwise the trash is ".Trash-" and the user's id, at the same top. When
    // that one is a link or a file there is no further choice, and the entry stays where it is.
    std::vector<Case> cases = {
        {"no trash yet", [] {}, ".Trash-" + uid},
        {"a shared sticky .Trash", [&] { sticky(mnt / ".Trash"); }, ".Trash/" + uid},
        {"a shared .Trash that is not sticky", [&] { fs::create_directories(mnt / ".Trash"); },
         ".Trash-" + uid},
        {"a shared .Trash that is a link",
         [&] {
             sticky(elsewhere);
             fs::create_directory_symlink(elsewhere, mnt / ".Trash");
         },
         ".Trash-" + uid},
        {"a shared .Trash whose folder of ours is a link",
         [&] {
             sticky(mnt / ".Trash");
             fs::create_directories(elsewhere);
             fs::create_directory_symlink(elsewhere, mnt / ".Trash" / uid);
         },
         ".Trash-" + uid},
        {"our own trash is a link",
         [&] {
             fs::create_directories(elsewhere);
             fs::create_directory_symlink(elsewhere, mnt / (".Trash-" + uid));
         },
         ""},
        {"our own trash is a file", [&] { Write(mnt / (".Trash-" + uid), "not a folder"); }, ""},
    };
    // Only root can give a folder to someone else.
    if (geteuid() == 0)
        cases.push_back({"our own trash is someone else's",
                         [&] {
                             fs::create_directories(mnt / (".Trash-" + uid));
                             ASSERT_EQ(lchown((mnt / (".Trash-" + uid)).c_str(), geteuid() + 1, getegid()),
                                       0);
                         },
                         ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(mnt);
        fs::remove_all(elsewhere);
        // Comes before prepare because it also makes "mnt", which has just been removed and in
        // which some of the cases place a link directly.
        Write(mnt / "sub/a b.txt", "entry");
        c.prepare();
        const DWORD result = trash.Put((mnt / "sub/a b.txt").string());
        EXPECT_FALSE(fs::exists(Home())) << "the home trash is not for other file systems";
        if (c.trash.empty()) {
            EXPECT_EQ(result, static_cast<DWORD>(ERROR_ACCESS_DENIED));
            EXPECT_EQ(Read(mnt / "sub/a b.txt"), "entry");
            // Nothing may have been written through the link into the folder it points to.
            EXPECT_TRUE(!fs::exists(elsewhere) || fs::is_empty(elsewhere));
            continue;
        }
        EXPECT_EQ(result, 0u);
        EXPECT_FALSE(fs::exists(mnt / "sub/a b.txt"));
        EXPECT_EQ(Read(mnt / c.trash / "files/a b.txt"), "entry");
        // Recorded relative to the top of the file system, without a leading slash, so the record
        // holds wherever that file system is mounted. The home trash records absolute paths
        // instead.
        EXPECT_EQ(RecordedPath(mnt / c.trash / "info/a b.txt.trashinfo"), "sub/a%20b.txt");
        EXPECT_EQ(Mode(mnt / c.trash), 0700u);
    }

    // The top of a file system has no trash outside itself.
    EXPECT_EQ(trash.Put(mnt.string()), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(fs::is_directory(mnt / "sub"));
}

} // namespace
} // namespace shelltest
