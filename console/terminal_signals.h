#pragma once
// Giving the terminal back on every way out, even from a signal handler:
// the restore sequence and the terminal modes are prepared while curses is
// running, and the handlers only write() and tcsetattr(), which are safe there.

namespace vx {

// Remembers the terminal modes as the user had them. Call before initscr.
void SaveUserTerminalModes();
// Installs the handlers (after initscr): termination and fatal signals
// restore and re-raise; SIGWINCH wakes the input wait through WakeFd().
void InstallTerminalSignalHandlers();
// Back to the default handlers (in a child before exec, and at the end).
void ResetTerminalSignalHandlers();
// Ignores SIGINT and SIGQUIT while a child owns the terminal.
void IgnoreInteractiveSignals(bool ignore);

// Readable after a SIGWINCH; DrainWakeFd() empties it.
int WakeFd();
void DrainWakeFd();

}  // namespace vx
