/*
 * Runs a report on a fatal signal, then passes the signal to the handler that install() replaced.
 */
#include "crashsignals.h"

#include <csignal>
#include <unistd.h>

namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction before[NSIG];
void (*reportCrash)() = nullptr;

void onCrash(int signal) {
    reportCrash();
    sigaction(signal, &before[signal], nullptr);
    // Blocked while onCrash runs, so it reaches the restored handler once this returns.
    std::raise(signal);
}

} // namespace

namespace crashsignals {

void install(void (*report)()) {
    // Set first, since onCrash calls it without a null check.
    reportCrash = report;
    for (int signal : crashSignals) {
        struct sigaction ours = {};
        ours.sa_handler = onCrash;
        sigaction(signal, &ours, &before[signal]);
    }
}

void write(const char *text, std::size_t length) {
    // A short or failed write is not retried.
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, length);
}

} // namespace crashsignals
