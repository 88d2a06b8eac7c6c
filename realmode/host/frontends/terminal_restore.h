// Puts the user's terminal back as it was found, on every way out: a normal end, Ctrl-C, a
// signal that ends the program (SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) and a crash; and while the
// program is stopped (Ctrl-Z, SIGTSTP), taking it again when the program continues. The signal
// handlers use only async-signal-safe calls: the saved terminal settings go back with tcsetattr
// and the leaving sequences with write, then the signal is raised again (SIGINT ends with
// status 130).
#pragma once

#include "realmode/host/text/host_facts.h"  // interruptedExitStatus

namespace terminal_restore {
// Remembers the settings of the terminal on fd; returns false when fd is not a terminal.
bool save(int fd);
// Bytes written to the terminal on the way out, before the settings go back (copied; a
// longer text is cut at the buffer's size).
void setLeavingSequence(const char* bytes);
// Bytes written to the terminal when the program takes it again after a stop (copied, as the
// leaving sequence).
void setReturningSequence(const char* bytes);
// Puts the terminal on fd in raw mode: one byte at a time, no echo, no line editing, and
// Ctrl-C as a byte rather than a signal.
void enterRawMode(int fd);
// While the key queue is full, the front ends read no input, so a Ctrl-C typed then could not
// be read as a key: with on, the saved terminal sends Ctrl-C as the interrupt signal instead
// (its handler ends the program with status 130), every other key staying a byte; with off,
// Ctrl-C is a byte again. Does nothing without a saved terminal, when nothing changes, or
// when the interrupt signal is ignored (Ctrl-C then waits, as a byte, for room in the queue).
void interruptWithSignal(bool on);
// Installs the handlers of the signals that end the program, and of SIGTSTP, except for those
// ignored when the program started: with SIGPIPE ignored, a broken pipe is a failed write
// instead. On SIGTSTP the terminal is put back as found and the program stops; when it
// continues, the terminal's settings as they are then are the ones to put back at the end,
// the program's own and the returning sequence go back, and resumed() tells it.
void installSignalHandlers();
// Stops the program as a terminal's Ctrl-Z does, its whole process group: false, doing
// nothing, where SIGTSTP is ignored (a shell without job control).
bool suspend();
// Whether the program was stopped and has continued since the last call.
bool resumed();
// Writes the leaving sequence and puts the saved settings back; later calls do nothing.
void restore();
}  // namespace terminal_restore
