// Puts the user's terminal back as it was found, on every way out: a normal end, Ctrl-C, a
// signal that ends the program (SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) and a crash. The signal handlers
// use only async-signal-safe calls: the saved terminal settings go back with tcsetattr and the
// leaving sequences with write, then the signal is raised again (SIGINT ends with status 130).
#pragma once

#include "realmode/host/text/host_facts.h"  // interruptedExitStatus

namespace terminal_restore {
// Remembers the settings of the terminal on fd; returns false when fd is not a terminal.
bool save(int fd);
// Bytes written to the terminal on the way out, before the settings go back (copied; a
// longer text is cut at the buffer's size).
void setLeavingSequence(const char* bytes);
// Puts the terminal on fd in raw mode: one byte at a time, no echo, no line editing, and
// Ctrl-C as a byte rather than a signal.
void enterRawMode(int fd);
// While the key queue is full, the front ends read no input, so a Ctrl-C typed then could not
// be read as a key: with on, the saved terminal sends Ctrl-C as the interrupt signal instead
// (its handler ends the program with status 130), every other key staying a byte; with off,
// Ctrl-C is a byte again. Does nothing without a saved terminal, when nothing changes, or
// when the interrupt signal is ignored (Ctrl-C then waits, as a byte, for room in the queue).
void interruptWithSignal(bool on);
// Installs the handlers of the signals that end the program, except for those ignored when the
// program started: with SIGPIPE ignored, a broken pipe is a failed write instead.
void installSignalHandlers();
// Writes the leaving sequence and puts the saved settings back; later calls do nothing.
void restore();
}  // namespace terminal_restore
