#pragma once

// Reports a processor fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL) to the standard error stream
// with async-signal-safe calls only and ends the process with exit code 1. No box can be
// shown from a signal handler; the next start sweeps the working folder left behind.
void installSystemFailureHandler();
