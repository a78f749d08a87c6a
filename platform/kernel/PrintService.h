#pragma once
// Whether this computer can print, as its print service (CUPS) tells: the service is there when its
// local socket is (or the server CUPS_SERVER names: a socket path that exists, or a host), and it
// has printers when `lpstat -e` lists a destination. The question waits at most two seconds for
// the answer; a service that does not answer by then has no printers.

namespace platform::kernel {

enum class PrintService { None, NoPrinters, Printers };

PrintService AskPrintService();

} // namespace platform::kernel
