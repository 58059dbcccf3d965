#include "console/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vx {
namespace {

// Ask the program to end: it saves what a confirmed quit saves.
constexpr int kQuitSignals[] = {SIGHUP, SIGTERM, SIGINT};
// End it at once, the terminal given back first: faults, and every other
// signal whose default action ends the process.
constexpr int kEndingSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS,
                                  SIGTRAP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
                                  SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT};
constexpr int kOtherSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

struct termios g_user_modes;
struct termios g_raw_modes;
int g_tty_fd = STDIN_FILENO;
bool g_have_user_modes = false;
char g_restore[512];
size_t g_restore_length = 0;
int g_wake[2] = {-1, -1};

// Signals the user's shell had ignored stay ignored (nohup, background jobs).
bool g_ignored_at_start[NSIG] = {};

volatile sig_atomic_t g_quit_signal = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_child = 0;
// 1 while the terminal is in our modes and shows our screen.
volatile sig_atomic_t g_terminal_ours = 0;

void Wake() {
  if (g_wake[1] >= 0) {
    const char byte = 1;
    ssize_t ignored = ::write(g_wake[1], &byte, 1);
    (void)ignored;
  }
}

void GiveTerminalBack() {
  if (!g_terminal_ours) return;
  g_terminal_ours = 0;
  if (g_restore_length > 0) {
    ssize_t ignored = ::write(STDOUT_FILENO, g_restore, g_restore_length);
    (void)ignored;
  }
  if (g_have_user_modes) ::tcsetattr(g_tty_fd, TCSANOW, &g_user_modes);
}

void EndChild() {
  const pid_t child = static_cast<pid_t>(g_child);
  if (child <= 0) return;
  ::kill(child, SIGTERM);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

void OnEndingSignal(int signal_number) {
  // SA_RESETHAND put the default back on entry: the raise ends the program
  // the way the signal would have, a core dump included.
  EndChild();
  GiveTerminalBack();
  ::raise(signal_number);
}

void OnQuitSignal(int signal_number) {
  const int saved_errno = errno;
  const pid_t child = static_cast<pid_t>(g_child);
  if (child > 0) ::kill(child, signal_number);  // it ends first; the tutor waits for it
  if (g_quit_signal != 0 && child <= 0) {
    // A second one while the first is being handled: no more waiting.
    GiveTerminalBack();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
  }
  if (g_quit_signal == 0) g_quit_signal = signal_number;
  Wake();
  errno = saved_errno;
}

void Install(int signal_number, void (*handler)(int), int flags);

void OnStop(int signal_number) {
  const int saved_errno = errno;
  const bool ours = g_terminal_ours;
  GiveTerminalBack();
  ::signal(signal_number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal_number);  // stops here until continued
  Install(signal_number, OnStop, SA_RESTART);
  if (ours) {
    ::tcsetattr(g_tty_fd, TCSADRAIN, &g_raw_modes);
    g_continued = 1;
    Wake();
  }
  errno = saved_errno;
}

void OnContinue(int) {
  // Also after a SIGSTOP, which no handler sees: the shell may have put its
  // own modes on the terminal meanwhile.
  if (g_child > 0 || !g_terminal_ours) return;
  const int saved_errno = errno;
  ::tcsetattr(g_tty_fd, TCSADRAIN, &g_raw_modes);
  g_continued = 1;
  Wake();
  errno = saved_errno;
}

void OnWindowChange(int) {
  const int saved_errno = errno;
  g_resized = 1;
  Wake();
  errno = saved_errno;
}

void Install(int signal_number, void (*handler)(int), int flags) {
  if (g_ignored_at_start[signal_number]) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  action.sa_flags = flags;
  ::sigaction(signal_number, &action, nullptr);
}

void SetDisposition(int signal_number, void (*handler)(int)) {
  if (g_ignored_at_start[signal_number]) return;
  ::signal(signal_number, handler);
}

void InstallInteractive() {
  Install(SIGINT, OnQuitSignal, SA_RESTART);
  Install(SIGQUIT, OnEndingSignal, SA_RESETHAND | SA_NODEFER);
}

}  // namespace

void SaveUserTerminalModes() {
  g_tty_fd = ::isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
  g_have_user_modes = ::tcgetattr(g_tty_fd, &g_user_modes) == 0;
  g_raw_modes = g_user_modes;
  // Keyboard signals off (Ctrl+C, Ctrl+Z are keys), no echo, no line
  // editing, no flow control, input bytes as they come.
  g_raw_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  g_raw_modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  g_raw_modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  g_raw_modes.c_cflag |= CS8;
  g_raw_modes.c_cc[VMIN] = 1;
  g_raw_modes.c_cc[VTIME] = 0;
}

void EnterRawMode() {
  if (g_have_user_modes) ::tcsetattr(g_tty_fd, TCSADRAIN, &g_raw_modes);
  g_terminal_ours = 1;
}

void RestoreUserModes() {
  g_terminal_ours = 0;
  if (g_have_user_modes) ::tcsetattr(g_tty_fd, TCSADRAIN, &g_user_modes);
}

void InstallTerminalSignalHandlers(const std::string& restore) {
  g_restore_length = restore.size() < sizeof g_restore ? restore.size() : 0;
  std::memcpy(g_restore, restore.data(), g_restore_length);
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
  auto note_ignored = [](int s) {
    struct sigaction old;
    if (::sigaction(s, nullptr, &old) == 0) g_ignored_at_start[s] = old.sa_handler == SIG_IGN;
  };
  for (int s : kQuitSignals) note_ignored(s);
  for (int s : kEndingSignals) note_ignored(s);
  for (int s : kOtherSignals) note_ignored(s);
  Install(SIGHUP, OnQuitSignal, SA_RESTART);
  Install(SIGTERM, OnQuitSignal, SA_RESTART);
  InstallInteractive();
  for (int s : kEndingSignals)
    if (s != SIGQUIT) Install(s, OnEndingSignal, SA_RESETHAND | SA_NODEFER);
  Install(SIGTSTP, OnStop, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  Install(SIGWINCH, OnWindowChange, SA_RESTART);
}

void ResetTerminalSignalHandlers() {
  for (int s : kQuitSignals) SetDisposition(s, SIG_DFL);
  for (int s : kEndingSignals) SetDisposition(s, SIG_DFL);
  for (int s : kOtherSignals) SetDisposition(s, SIG_DFL);
}

void ReleaseTerminal() {
  // A Ctrl+C typed once the modes are the user's again (the program is
  // ending) must not kill it halfway.
  SetDisposition(SIGINT, SIG_IGN);
  SetDisposition(SIGQUIT, SIG_IGN);
  g_terminal_ours = 0;
}

void BeginChildHandOver() {
  SetDisposition(SIGINT, SIG_IGN);
  SetDisposition(SIGQUIT, SIG_IGN);
  SetDisposition(SIGTSTP, SIG_DFL);
  g_terminal_ours = 0;
}

void SetChild(pid_t pid) { g_child = pid; }

void EndChildHandOver() {
  g_child = 0;
  InstallInteractive();
  Install(SIGTSTP, OnStop, SA_RESTART);
}

void BlockQuitSignals(bool block) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kQuitSignals) sigaddset(&set, s);
  ::sigprocmask(block ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

int QuitSignal() { return g_quit_signal; }

bool TakeResized() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

bool TakeContinued() {
  if (!g_continued) return false;
  g_continued = 0;
  return true;
}

void DieBySignal(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

int WakeFd() { return g_wake[0]; }

void DrainWakeFd() {
  char buffer[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace vx
