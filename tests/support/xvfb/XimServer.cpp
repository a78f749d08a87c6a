#include "tests/support/xvfb/XimServer.h"

#include "tests/support/WaitUntil.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include <X11/Xlib.h>

namespace displaytest {
namespace {

constexpr const char* kLocale = "zh_CN.UTF-8";
constexpr auto kLocalePatience = std::chrono::seconds(60);
constexpr auto kServerPatience = std::chrono::seconds(10);
// The bridge reads its methods' scripts as it starts, which takes long on a busy machine.
constexpr auto kStartPatience = std::chrono::seconds(40);
constexpr int kStartAttempts = 3;
// How much of the server's log a failure quotes.
constexpr std::size_t kLogTail = 2000;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of compiled locales holding the locale, made once and kept for later tests; empty when
// it cannot be made. Tests running at once each compile their own and the first to finish wins.
std::string CompiledLocales(std::string& failure) {
    const auto folder = std::filesystem::temp_directory_path() / "orvane-test-locales";
    if (std::filesystem::exists(folder / kLocale / "LC_CTYPE")) {
        return folder.string();
    }
    if (!std::filesystem::exists("/usr/share/i18n/locales/zh_CN")) {
        failure = "the locale sources (Debian package locales) are not installed";
        return {};
    }
    std::string making = folder.string() + ".XXXXXX";
    if (mkdtemp(making.data()) == nullptr) {
        failure = "no temporary folder for the locale";
        return {};
    }
    const std::string target = making + "/" + kLocale;
    if (!testsupport::RunToEnd({"localedef", "-i", "zh_CN", "-f", "UTF-8", target}, kLocalePatience)) {
        failure = "localedef could not compile " + std::string(kLocale);
    } else {
        std::error_code error;
        std::filesystem::rename(making, folder, error);
    }
    std::error_code ignored;
    std::filesystem::remove_all(making, ignored);
    return failure.empty() ? folder.string() : std::string();
}

} // namespace

XimServer::XimServer() {
    std::string folder = (std::filesystem::temp_directory_path() / "orvane-xim-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        m_failure = "no temporary folder for the input method server";
        return;
    }
    m_folder = folder;
    const std::string engines = m_folder + "/engines";
    testsupport::ProcessOptions listing;
    listing.logPath = engines;
    if (!testsupport::RunToEnd({"uim-xim", "--list"}, kServerPatience, listing)) {
        m_failure = "uim-xim (Debian package uim-xim) is not installed";
        return;
    }
    if (ReadFile(engines).find(" py (zh_CN)") == std::string::npos) {
        m_failure = "uim has no pinyin method (Debian package uim-pinyin)";
        return;
    }
    // The bridge draws what it composes in a core font, and ends when it finds none.
    if (!std::filesystem::exists("/usr/share/fonts/X11/misc/8x16.pcf.gz")) {
        m_failure = "the X server's core fonts (Debian package xfonts-base) are not installed";
        return;
    }
    m_locales = CompiledLocales(m_failure);
    if (m_locales.empty()) {
        return;
    }
    Set("XMODIFIERS", "@im=uim");
    Set("LOCPATH", m_locales.c_str());
    Set("LC_ALL", nullptr);
    Set("LC_CTYPE", kLocale);
}

XimServer::~XimServer() {
    m_server.Stop();
    m_variables.clear();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

void XimServer::Set(const char* name, const char* value) {
    m_variables.push_back(std::make_unique<testsupport::ScopedVariable>(name, value));
}

bool XimServer::Start(const std::string& serverName) {
    const std::unique_ptr<::Display, int (*)(::Display*)> probe(XOpenDisplay(serverName.c_str()),
                                                                XCloseDisplay);
    if (probe == nullptr) {
        m_failure = "the test could not connect to " + serverName + " to see the input method server";
        return false;
    }
    // Its lines reach the log as they are written, not when a buffer fills.
    testsupport::ProcessOptions options;
    options.environment = {"DISPLAY=" + serverName, "LC_ALL=" + std::string(kLocale), "LOCPATH=" + m_locales,
                           "HOME=" + m_folder,      "XDG_RUNTIME_DIR=" + m_folder,    "XMODIFIERS=@im=uim"};
    options.logPath = m_folder + "/server.log";
    options.ownGroup = true;
    for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
        m_server = testsupport::ChildProcess({"stdbuf", "-oL", "uim-xim", "--engine=py", "--trace"}, options);
        if (!m_server.Started()) {
            m_failure = m_server.Failure();
            return false;
        }
        if (Serves(probe.get())) {
            return true;
        }
        m_failure = "uim-xim did not serve " + serverName + " (attempt " + std::to_string(attempt) + " of " +
                    std::to_string(kStartAttempts) + "): " + State();
        if (!m_server.Wait(std::chrono::milliseconds(0))) {
            // Still running without serving: one that did not serve within the patience will not
            // serve after it either.
            return false;
        }
    }
    return false;
}

bool XimServer::Serves(_XDisplay* probe) {
    // The server owns this selection from the moment it serves, and names it in the root window's
    // list of servers, which is what a display waiting for it watches.
    const Atom selection = XInternAtom(probe, "@server=uim", False);
    bool serving = false;
    testsupport::WaitUntil(
        [&] {
            serving = XGetSelectionOwner(probe, selection) != None;
            return serving || m_server.Wait(std::chrono::milliseconds(0)).has_value();
        },
        kStartPatience, std::chrono::milliseconds(20));
    return serving;
}

std::string XimServer::State() {
    const std::optional<int> status = m_server.Wait(std::chrono::milliseconds(0));
    std::string log = ReadFile(m_folder + "/server.log");
    if (log.size() > kLogTail) {
        log = "..." + log.substr(log.size() - kLogTail);
    }
    return (status ? "it ended with status " + std::to_string(*status) : std::string("it still runs")) +
           (log.empty() ? ", its log is empty" : ", its log ends:\n" + log);
}

bool XimServer::WaitForContext() {
    // The bridge writes a line for each input context a program makes with it.
    if (testsupport::WaitUntil(
            [this] { return ReadFile(m_folder + "/server.log").find("ic created") != std::string::npos; },
            kStartPatience, std::chrono::milliseconds(20))) {
        return true;
    }
    m_failure = "the program made no input context with uim-xim, which serves its display: " + State();
    return false;
}

} // namespace displaytest
