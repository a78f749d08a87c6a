// The print service as the computer tells it, with a service and an lpstat of the test's own: the
// service's socket named by CUPS_SERVER, and on PATH only a script that lists what the test says.

#include "platform/kernel/PrintService.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using platform::kernel::AskPrintService;
using platform::kernel::PrintService;

TEST(PrintServiceTest, AServiceWithADestinationHasPrinters) {
    testsupport::TempDir dir;
    const fs::path socket = dir.Path() / "cups.sock";
    const fs::path lpstat = dir.Path() / "lpstat";
    testsupport::ScopedVariable path{"PATH", dir.Path().c_str()};
    struct Case {
        const char* what;
        bool bService;
        const char* listed; // null: no lpstat at all
        PrintService answer;
    };
    const Case cases[] = {
        {"no service", false, "office\n", PrintService::None},
        {"a printer", true, "office\n", PrintService::Printers},
        {"two printers", true, "office\nlabels\n", PrintService::Printers},
        {"none listed", true, "", PrintService::NoPrinters},
        {"no lpstat to ask", true, nullptr, PrintService::NoPrinters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(socket);
        fs::remove(lpstat);
        if (c.bService)
            std::ofstream(socket) << "";
        if (c.listed != nullptr) {
            std::ofstream(lpstat) << "#!/bin/sh\n[ \"$1\" = -e ] && printf '" << c.listed << "'\n";
            fs::permissions(lpstat, fs::perms::owner_all);
        }
        testsupport::ScopedVariable server{"CUPS_SERVER", socket.c_str()};
        EXPECT_EQ(AskPrintService(), c.answer);
    }
}

} // namespace
