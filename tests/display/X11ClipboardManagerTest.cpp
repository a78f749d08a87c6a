// The clipboard beyond the program: a clipboard manager that keeps what the program copied once
// the program's display goes, and the file managers' own list of copied files, offered and read.
// The other programs are connections of the test's own to an Xvfb of its own.

#include "platform/display/Display.h"
#include "platform/display/FileUris.h"
#include "platform/user/Clipboard.h"
#include "platform/user/ClipboardExchange.h"
#include "platform/user/User.h"
#include "tests/support/xvfb/X11Selection.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <poll.h>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Another program on the server: a connection and a thread of its own, handling the connection's
// events until it is told to stop.
class OtherClient {
public:
    // The window is never mapped: it only serves as the owner of selections and as the place where
    // converted data arrives. Nothing handles events until Own starts the thread.
    explicit OtherClient(const std::string& server) {
        m_display = XOpenDisplay(server.c_str());
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    }
    // Runs after the subclass's destructor, which has joined the thread by then, so nobody still
    // uses the connection as it closes.
    virtual ~OtherClient() { XCloseDisplay(m_display); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

protected:
    // False makes the server create an atom it doesn't know yet, so the result can be compared and
    // sent without a check for None.
    Atom Intern(const char* name) const { return XInternAtom(m_display, name, False); }
    std::string NameOf(Atom atom) const {
        char* name = XGetAtomName(m_display, atom);
        std::string text = name != nullptr ? name : "";
        XFree(name);
        return text;
    }

    // Takes the selection and starts handling events; a subclass calls it once it is made.
    void Own(const char* selection) {
        // The selection is taken on the caller's thread, and XSync waits until the server has
        // handled it. When Own returns, other clients already see the owner, and from then on only
        // the new thread touches the connection.
        XSetSelectionOwner(m_display, Intern(selection), m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { Run(); });
    }
    // Ends the thread; a subclass calls it before it goes.
    void Stop() {
        // The thread sees the flag after at most one 20 ms poll when idle. Stop has to run in the
        // subclass's destructor, because Handle is virtual and uses the subclass's members, which
        // are gone by the time the base is destroyed.
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    // The property's bytes (longs for format 32), taken off the window.
    std::string TakeProperty(::Window window, Atom property, Atom* type = nullptr) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units, so 1 << 16 reads up to 256 KiB. True deletes the
        // property once it has been read to its end.
        XGetWindowProperty(m_display, window, property, 0, 1 << 16, True, AnyPropertyType, &actual, &format,
                           &count, &after, &data);
        // Xlib hands out format 32 items as C longs, whatever their size on the wire: three atoms
        // give 24 bytes where a long has 8. Callers can therefore read the bytes as an array of
        // Atom.
        const std::size_t unit = format == 32 ? sizeof(long) : 1;
        std::string bytes(reinterpret_cast<const char*>(data), data != nullptr ? count * unit : 0);
        XFree(data);
        if (type != nullptr) {
            *type = actual;
        }
        return bytes;
    }

    // Tells the requestor that its conversion is done and which property holds the data; None as
    // the property refuses the request. The data must be written before this is sent, as the
    // requestor reads it on this event.
    void Reply(const XSelectionRequestEvent& request, Atom property) {
        XSelectionEvent reply{
            SelectionNotify, 0,        True,        m_display, request.requestor, request.selection,
            request.target,  property, request.time};
        // With an empty event mask the server delivers the event to the client that created the
        // requestor's window, whatever that client selected.
        XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_display);
    }

    // The next event, within the patience; false when none came or the client is stopping.
    bool NextEvent(XEvent& event, std::chrono::seconds patience = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            // Xlib may already have read events into its own queue, for which the socket would not
            // become readable again, so the queue is asked before the poll. XPending also flushes
            // requests still waiting to be sent.
            if (XPending(m_display) > 0) {
                XNextEvent(m_display, &event);
                return true;
            }
            pollfd wait{ConnectionNumber(m_display), POLLIN, 0};
            // Short slices of 20 ms let the loop notice m_stop and the deadline while the server
            // is silent.
            poll(&wait, 1, 20);
        }
        return false;
    }

    // Called on the client's own thread, one event at a time. It may call NextEvent itself to wait
    // for an answer, as the clipboard manager does.
    virtual void Handle(const XEvent& event) = 0;

    ::Display* m_display = nullptr;
    ::Window m_window = 0;

private:
    void Run() {
        XEvent event;
        while (!m_stop) {
            if (NextEvent(event, std::chrono::seconds(1))) {
                Handle(event);
            }
        }
    }

    // Set by the test's thread and read by the client's, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A program holding the clipboard in the given forms.
class ForeignClipboard : public OtherClient {
public:
    ForeignClipboard(const std::string& server, std::map<std::string, std::string> forms)
        : OtherClient(server), m_forms(std::move(forms)) {
        // Called in the body, when m_forms is filled and the object is already a ForeignClipboard,
        // so the thread's first event finds both the data and the right Handle.
        Own("CLIPBOARD");
    }
    ~ForeignClipboard() override { Stop(); }

private:
    void Handle(const XEvent& event) override {
        if (event.type != SelectionRequest) {
            return;
        }
        const XSelectionRequestEvent& request = event.xselectionrequest;
        if (request.target == Intern("TARGETS")) {
            // The answer names TARGETS itself and then each form, so one form gives a list of two
            // atoms. Atom is as wide as long, which is what Xlib expects for format 32.
            std::vector<Atom> targets{Intern("TARGETS")};
            for (const auto& [name, data] : m_forms) {
                targets.push_back(Intern(name.c_str()));
            }
            XChangeProperty(m_display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets.data()),
                            static_cast<int>(targets.size()));
            Reply(request, request.property);
        } else if (const auto found = m_forms.find(NameOf(request.target)); found != m_forms.end()) {
            // The bytes go out unchanged, with the requested form's atom as the property's type.
            XChangeProperty(m_display, request.requestor, request.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(found->second.data()),
                            static_cast<int>(found->second.size()));
            Reply(request, request.property);
        } else {
            Reply(request, None);
        }
    }

    // Needs no lock: it is filled before the thread starts and only read afterwards.
    std::map<std::string, std::string> m_forms;
};

// A clipboard manager: asked to save the clipboard, it converts the forms the owner names in one
// request for several (MULTIPLE), keeps them, and answers.
class TestClipboardManager : public OtherClient {
public:
    explicit TestClipboardManager(const std::string& server) : OtherClient(server) {
        Own("CLIPBOARD_MANAGER");
    }
    ~TestClipboardManager() override { Stop(); }

    // What it keeps, by the forms' names.
    std::map<std::string, std::string> Saved() {
        // The map is copied under the lock, since the client's thread may be filling it.
        std::lock_guard lock(m_mutex);
        return m_saved;
    }

private:
    void Handle(const XEvent& event) override {
        if (event.type != SelectionRequest || event.xselectionrequest.target != Intern("SAVE_TARGETS")) {
            return;
        }
        const XSelectionRequestEvent& request = event.xselectionrequest;
        // The requestor's property lists the atoms of the forms to save; reading it also takes it
        // off the requestor's window.
        const std::string named = TakeProperty(request.requestor, request.property);
        const auto* targets = reinterpret_cast<const Atom*>(named.data());
        std::vector<Atom> pairs;
        for (std::size_t i = 0; i < named.size() / sizeof(Atom); ++i) {
            // Each form gets a property of its own to land in, so the results don't overwrite each
            // other. Two forms a and b become a, SAVED_0, b, SAVED_1.
            pairs.insert(pairs.end(), {targets[i], Intern(("SAVED_" + std::to_string(i)).c_str())});
        }
        const Atom multiple = Intern("MULTIPLE");
        XChangeProperty(m_display, m_window, multiple, Intern("ATOM_PAIR"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
        // The clipboard's owner finds the pairs in the property named here, so they have to be on
        // the window before the request goes out.
        XConvertSelection(m_display, Intern("CLIPBOARD"), multiple, multiple, m_window, CurrentTime);
        XFlush(m_display);
        XEvent answer;
        // Run is not dispatching while this waits, so other events that arrive before the answer
        // are dropped.
        while (NextEvent(answer) && answer.type != SelectionNotify) {
        }
        if (answer.type == SelectionNotify && answer.xselection.property == multiple) {
            const std::string converted = TakeProperty(m_window, multiple);
            const auto* done = reinterpret_cast<const Atom*>(converted.data());
            std::lock_guard lock(m_mutex);
            // Steps through the pairs: four atoms give i = 0 and 2, and a last atom without a
            // partner is left out. A pair whose first atom is None is one the owner could not
            // convert.
            for (std::size_t i = 0; i + 1 < converted.size() / sizeof(Atom); i += 2) {
                if (done[i] != None) {
                    m_saved[NameOf(done[i])] = TakeProperty(m_window, done[i + 1]);
                }
            }
        }
        // Sent only after the forms are stored, so a program that waits for this answer before it
        // goes leaves a complete map behind.
        Reply(request, request.property);
    }

    std::mutex m_mutex;
    std::map<std::string, std::string> m_saved;
};

// Each test gets a fresh server and display, so no clipboard contents carry over from one to the
// next.
class X11ClipboardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed; the X11 clipboard is not tested";
        }
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
        m_recorder = std::make_unique<usertest::Recorder>(std::set<UINT>{});
    }

    void TearDown() override {
        // The reverse of the order in SetUp: the recorder was made with the display in place and
        // goes before it. Both are null when SetUp skipped, and resetting them then does nothing.
        m_recorder.reset();
        m_x.reset();
    }

    // The program copies the text and files, as its commands do.
    void Copy(const std::wstring& text, const std::vector<std::wstring>& files) {
        HWND owner = m_recorder->Create();
        ASSERT_TRUE(OpenClipboard(owner));
        // Emptying makes the window given to OpenClipboard the clipboard's owner. The blocks set
        // afterwards belong to the clipboard, so they are not freed here.
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, platform::user::TextBlock(text));
        SetClipboardData(CF_HDROP, platform::user::DropBlock(files));
        CloseClipboard();
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    std::unique_ptr<usertest::Recorder> m_recorder;
};

TEST_F(X11ClipboardManagerTest, AClipboardManagerKeepsTheCopiedTextAndFilesWhenTheDisplayGoes) {
    // The manager must own its selection before the display goes, since that is when the program
    // looks for one.
    TestClipboardManager manager(m_x->ServerName());
    Copy(L"R\u00e9sultat", {L"/srv/share/a b.mp3", L"/tmp/x"});

    platform::display::Install(nullptr);

    // Read without any wait, so the test also demands that the save is finished when Install
    // returns.
    const std::map<std::string, std::string> saved = manager.Saved();
    // The whole map is compared, so an extra form fails too. Both text forms hold the same UTF-8
    // bytes. The URI list ends each line with CR LF, while the file managers' list has bare LF
    // between lines and none at the end.
    EXPECT_EQ(saved,
              (std::map<std::string, std::string>{
                  {"UTF8_STRING", "R\xc3\xa9sultat"},
                  {"text/plain;charset=utf-8", "R\xc3\xa9sultat"},
                  {"text/uri-list", "file:///srv/share/a%20b.mp3\r\nfile:///tmp/x\r\n"},
                  {"x-special/gnome-copied-files", "copy\nfile:///srv/share/a%20b.mp3\nfile:///tmp/x"}}));
}

TEST_F(X11ClipboardManagerTest, WithoutAClipboardManagerTheDisplayGoesWithoutWaiting) {
    Copy(L"text", {L"/tmp/x"});
    // The clock starts after the copy, so only the display's going is timed.
    const auto start = std::chrono::steady_clock::now();
    platform::display::Install(nullptr);
    // A manager would be given two seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(X11ClipboardManagerTest, FileManagersCopiedFilesAreReadAndOffered) {
    {
        // Files another program cut, offered in the file managers' list alone.
        ForeignClipboard other(m_x->ServerName(), {{"x-special/gnome-copied-files",
                                                    "cut\nfile:///home/u/%C3%A9t%C3%A9.txt\nfile:///tmp/y"}});
        ASSERT_TRUE(OpenClipboard(nullptr));
        // CF_HDROP can only come from the file managers' list here, as nothing else is offered.
        // The leading "cut" is not taken for a file, and %C3%A9 decodes to the single character
        // U+00E9.
        EXPECT_EQ(platform::user::FilesOfDrop(GetClipboardData(CF_HDROP)),
                  (std::vector<std::wstring>{L"/home/u/\u00e9t\u00e9.txt", L"/tmp/y"}));
        CloseClipboard();
    }

    Copy(L"two files", {L"/srv/share/a b.mp3", L"/tmp/\u00fc"});
    // Read through the probe's connection, as another program would see it. U+00FC is C3 BC in
    // UTF-8 and so becomes %C3%BC.
    EXPECT_EQ(displaytest::ReadClipboard(m_x->Probe(), "x-special/gnome-copied-files"),
              std::optional<std::string>("copy\nfile:///srv/share/a%20b.mp3\nfile:///tmp/%C3%BC"));
}

TEST(CopiedFilesListTest, FilesCopiedOrCutAreReadAndOthersAreNot) {
    EXPECT_EQ(platform::display::CopiedFilesList({L"/home/a b", L"/tmp/x"}),
              "copy\nfile:///home/a%20b\nfile:///tmp/x");
    // The first line must be "copy" or "cut", otherwise the list yields no files, even when a file
    // URI follows or stands first. A URI that is not a file's is passed over and the ones after it
    // still count; CR LF line ends are accepted.
    const struct {
        const char* list;
        std::vector<std::wstring> files;
    } cases[] = {
        {"copy\nfile:///a\nfile:///b%20c", {L"/a", L"/b c"}},
        {"cut\r\nfile:///a\r\n", {L"/a"}},
        {"copy\nhttp://host/a\nfile:///b", {L"/b"}},
        {"copy", {}},
        {"link\nfile:///a", {}},
        {"file:///a", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::display::FilesFromCopiedFiles(c.list), c.files) << c.list;
    }
}

} // namespace
