#pragma once

#include <cstddef>

// A crash seen before Qt Test's own report of it. The build takes the
// system's own definitions: crashsignals.cpp here for POSIX signals,
// tests/windows/crashsignals.cpp for Windows' exceptions.
namespace crashsignals {

// From now on `report` is called when the program crashes, before whatever
// handled the crash until now; it may only call what a signal handler may,
// write() below among them.
void install(void (*report)());

// Writes to stderr, from a crash report.
void write(const char *text, std::size_t length);

} // namespace crashsignals
