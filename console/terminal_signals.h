#pragma once
// Signals on a terminal program: the terminal is given back on every way out,
// even from a signal handler (the restore sequence and the modes are prepared
// beforehand; the handlers only write(), tcsetattr() and kill()). SIGHUP,
// SIGTERM and SIGINT only set a flag and wake the input wait, so that the
// program ends in its main flow, as a confirmed quit does.
#include <string>
#include <sys/types.h>

namespace vx {

// Remembers the terminal modes as the user had them. Call first.
void SaveUserTerminalModes();
// The modes of a full-screen program: no echo, no line editing, no signals
// from the keyboard (Ctrl+C is a key), 8-bit input.
void EnterRawMode();
void RestoreUserModes();

// Installs the handlers. `restore` is written before the modes are put back
// when a signal ends the program.
void InstallTerminalSignalHandlers(const std::string& restore);
// Back to the default handlers (in a child before exec).
void ResetTerminalSignalHandlers();
// From now on SIGINT and SIGQUIT are ignored and nothing touches the
// terminal any more (the program is ending).
void ReleaseTerminal();

// Handing the terminal to a child: SIGINT and SIGQUIT are ignored, a stop
// stops the tutor without touching the terminal, and SIGHUP and SIGTERM are
// passed on to the child. Begin before the terminal is given back; end only
// once it is raw again.
void BeginChildHandOver();
void SetChild(pid_t pid);
void EndChildHandOver();
// Blocks (true) or unblocks SIGHUP and SIGTERM, around fork.
void BlockQuitSignals(bool block);

// The terminating signal that asked the program to end (0: none).
int QuitSignal();
// True once after a SIGWINCH; after a stop and continue (the terminal was the
// shell's meanwhile and must be taken over again).
bool TakeResized();
bool TakeContinued();

// Ends the process the way `signal` does (its default action), or with
// 128 + signal should that not end it.
[[noreturn]] void DieBySignal(int signal);

// Readable after any of the signals above; DrainWakeFd() empties it.
int WakeFd();
void DrainWakeFd();

}  // namespace vx
