#include "crashsignals.h"

#include <csignal>
#include <io.h>
#include <windows.h>

namespace {

// A fault is an exception on Windows, which Qt Test hears of as the last
// filter; abort() is still a signal.
LPTOP_LEVEL_EXCEPTION_FILTER filterBefore = nullptr;
void (*abortBefore)(int) = nullptr;
void (*reportCrash)() = nullptr;

LONG WINAPI onFault(EXCEPTION_POINTERS *exception) {
    reportCrash();
    return filterBefore ? filterBefore(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int signal) {
    reportCrash();
    std::signal(signal, abortBefore);
    std::raise(signal);
}

} // namespace

namespace crashsignals {

void install(void (*report)()) {
    reportCrash = report;
    filterBefore = SetUnhandledExceptionFilter(onFault);
    abortBefore = std::signal(SIGABRT, onAbort);
}

void write(const char *text, std::size_t length) {
    _write(2, text, static_cast<unsigned>(length));
}

} // namespace crashsignals
