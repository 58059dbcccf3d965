#include "console/terminal_signals.h"

#include <curses.h>
#include <fcntl.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vx {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL, SIGABRT};

struct termios g_user_modes;
int g_tty_fd = STDIN_FILENO;
bool g_have_user_modes = false;
char g_restore[512];
size_t g_restore_length = 0;
int g_wake[2] = {-1, -1};
struct sigaction g_curses_winch;

void AppendCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  const size_t n = std::strlen(value);
  if (g_restore_length + n >= sizeof g_restore) return;
  std::memcpy(g_restore + g_restore_length, value, n);
  g_restore_length += n;
}

void RestoreFromSignal(int signal_number) {
  if (g_restore_length > 0) {
    ssize_t ignored = ::write(STDOUT_FILENO, g_restore, g_restore_length);
    (void)ignored;
  }
  if (g_have_user_modes) ::tcsetattr(g_tty_fd, TCSANOW, &g_user_modes);
  // The handler was reset on entry (SA_RESETHAND): this ends the program
  // the way the signal would have.
  ::raise(signal_number);
}

void OnWindowChange(int signal_number) {
  const int saved_errno = errno;
  if (g_curses_winch.sa_handler != SIG_DFL && g_curses_winch.sa_handler != SIG_IGN &&
      g_curses_winch.sa_handler != nullptr)
    g_curses_winch.sa_handler(signal_number);
  if (g_wake[1] >= 0) {
    const char byte = 1;
    ssize_t ignored = ::write(g_wake[1], &byte, 1);
    (void)ignored;
  }
  errno = saved_errno;
}

}  // namespace

void SaveUserTerminalModes() {
  // curses sets the modes of the terminal it writes to.
  g_tty_fd = ::isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
  g_have_user_modes = ::tcgetattr(g_tty_fd, &g_user_modes) == 0;
}

void InstallTerminalSignalHandlers() {
  g_restore_length = 0;
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("rmkx");
  AppendCapability("rmcup");
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = RestoreFromSignal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int s : kEndingSignals) ::sigaction(s, &action, nullptr);

  struct sigaction winch;
  std::memset(&winch, 0, sizeof winch);
  sigemptyset(&winch.sa_mask);
  winch.sa_handler = OnWindowChange;
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &g_curses_winch);
}

void ResetTerminalSignalHandlers() {
  for (int s : kEndingSignals) ::signal(s, SIG_DFL);
  ::signal(SIGWINCH, SIG_DFL);
}

void IgnoreInteractiveSignals(bool ignore) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  if (ignore) {
    action.sa_handler = SIG_IGN;
  } else {
    action.sa_handler = RestoreFromSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
  }
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGQUIT, &action, nullptr);
}

int WakeFd() { return g_wake[0]; }

void DrainWakeFd() {
  char buffer[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace vx
