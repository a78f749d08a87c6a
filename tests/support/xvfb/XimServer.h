#pragma once
// An input method server on a test's X server: uim's XIM bridge with its pinyin method, where
// Shift+Space turns the method on and "ni" then "1" commits 你. The bridge serves only the locales
// of its methods, so a zh_CN.UTF-8 locale is compiled for the tests (once, into the temporary
// folder). While the object lives, the environment names the server and that locale
// (XMODIFIERS, LC_CTYPE, LOCPATH) to the display opened after it; both are put back when it goes,
// and the server is stopped.

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedVariable.h"

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace displaytest {

class XimServer {
public:
    XimServer();
    ~XimServer();
    XimServer(const XimServer&) = delete;
    XimServer& operator=(const XimServer&) = delete;

    // Empty when the server can run here; else what is missing, or what failed in Start or
    // WaitForContext.
    const std::string& Failure() const { return m_failure; }
    // Starts the server on the X server and returns once it serves there (its selection has an
    // owner), so that the program's display, which takes it up when it comes, is told of it. A
    // server that ends before it serves, as on a busy machine it may, is started again, a bounded
    // number of times; false, with the reason in Failure(), when none served within the patience.
    bool Start(const std::string& serverName);
    // True once the program holds an input context of the server, within the patience; else false,
    // with the reason in Failure().
    bool WaitForContext();

private:
    void Set(const char* name, const char* value);
    // Waits until the started server serves the X server the probe is connected to, or ends; true
    // when it serves.
    bool Serves(_XDisplay* probe);
    // Whether the server still runs, and the end of its log, for a message that says why.
    std::string State();

    std::string m_folder; // the server's home, runtime folder and log
    std::string m_locales;
    testsupport::ChildProcess m_server;
    std::vector<std::unique_ptr<testsupport::ScopedVariable>> m_variables;
    std::string m_failure;
};

} // namespace displaytest
