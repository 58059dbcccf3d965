#include "console/terminal_platform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/cp437.h"
#include "console/key_codes.h"
#include "console/key_sequences.h"
#include "console/terminal_caps.h"
#include "console/terminal_signals.h"

namespace vx {
namespace {

// Esc alone is Esc after this long without a following byte; ESCDELAY
// (milliseconds, as curses programs read it) sets another.
constexpr int kEscDelayMs = 25;
constexpr int kLongestEscDelayMs = 10000;

int EscDelayMs() {
  const char* value = std::getenv("ESCDELAY");
  if (value == nullptr || value[0] == 0) return kEscDelayMs;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  if (*end != 0 || ms < 0 || ms > kLongestEscDelayMs) return kEscDelayMs;
  return static_cast<int>(ms);
}

// The key sequences of the current terminfo entry.
std::vector<KeySequence> TerminfoKeySequences() {
  std::vector<KeySequence> keys;
  for (int i = 0; i < kTerminfoKeyCount; ++i) {
    std::string bytes = TerminfoString(kTerminfoKeys[i].capability);
    if (!bytes.empty()) keys.push_back({std::move(bytes), kTerminfoKeys[i].key});
  }
  return keys;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != 0;
}

bool Equals(const char* name, const char* text) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, text) == 0;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

int64_t ClockMs(clockid_t clock) {
  struct timespec now;
  clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

[[noreturn]] void Refuse(const char* why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why);
  std::exit(1);
}

// Before anything touches the terminal: a screen needs a terminfo entry
// that can address the cursor.
void RefuseUnusableTerminal() {
  // A screen sent into a file or a pipe would only fill it with escape
  // sequences.
  if (!::isatty(STDOUT_FILENO))
    Refuse("standard output is not a terminal. Start VX TUTOR in a terminal window, without redirecting its output.");
  const char* term = std::getenv("TERM");
  if (term == nullptr || term[0] == 0)
    Refuse("TERM is not set. A terminal with cursor addressing is needed: set TERM to its type (for example TERM=xterm-256color).");
  char message[512];
  const TerminfoCheck check = CheckTerminfo(term, STDOUT_FILENO);
  if (check == TerminfoCheck::kNoEntry) {
    std::snprintf(message, sizeof message,
                  "TERM=%.100s: no terminfo entry for this terminal type. A terminal with cursor addressing "
                  "is needed: install its entry (Debian: ncurses-term) or set TERM to a known type.",
                  term);
    Refuse(message);
  }
  if (check == TerminfoCheck::kNoCursorAddressing) {
    std::snprintf(message, sizeof message,
                  "TERM=%.100s cannot move the cursor. A full-screen terminal with cursor addressing is needed "
                  "(for example xterm-256color).",
                  term);
    Refuse(message);
  }
}

// False when the terminal is gone (or refuses what is written).
bool WriteAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // Output made non-blocking by someone else: wait until it drains.
      struct pollfd out = {STDOUT_FILENO, POLLOUT, 0};
      if (::poll(&out, 1, 1000) > 0 && !(out.revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
      return false;
    }
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

TerminalPlatform::TerminalPlatform() {
  // Only the character set matters here (UTF-8 or not, for the glyphs and
  // the keys); numbers and times keep the C locale's forms.
  std::setlocale(LC_CTYPE, "");
  utf8_ = LocaleIsUtf8();
  RefuseUnusableTerminal();
  SaveUserTerminalModes();
  // terminfo is read once, here; the keys are decoded by our own table.
  if (!SetUpNamedTerminfo(std::getenv("TERM"))) Refuse("the terminal cannot be set up.");
  esc_delay_ms_ = EscDelayMs();
  decoder_ = KeyDecoder(KeySequencesWith(TerminfoKeySequences()), utf8_);
  TerminalCaps caps = LoadTerminalCaps();
  ColorFacts facts;
  facts.colors = caps.color_count;
  facts.no_color = Set("NO_COLOR");
  facts.terminal_palette = Equals(kPaletteVariable, "terminal");
  facts.direct = caps.ansi_sgr && (Equals("COLORTERM", "truecolor") || Equals("COLORTERM", "24bit") ||
                                   TerminfoFlag("RGB") || TerminfoFlag("Tc"));
  colors_ = ChooseColors(facts);
  ReleaseTerminfo();
  encoder_ = std::make_unique<FrameEncoder>(caps, colors_, utf8_);
  InstallTerminalSignalHandlers(encoder_->End());
  TakeOver();
  OnResize();
}

TerminalPlatform::~TerminalPlatform() { Leave(); }

void TerminalPlatform::TakeOver() {
  EnterRawMode();
  Write(encoder_->Start());
  active_ = true;
}

void TerminalPlatform::Leave() {
  if (!active_) return;
  active_ = false;
  ReleaseTerminal();
  Write(encoder_->End());
  RestoreUserModes();
}

void TerminalPlatform::Write(const std::string& bytes) {
  // One frame, one write: over a network each write may be its own packet.
  if (bytes.empty() || gone_) return;
  if (!WriteAll(bytes.data(), bytes.size())) TerminalGone();
}

// ---------------------------------------------------------------- output

void TerminalPlatform::OnResize() {
  struct winsize size;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  encoder_->Invalidate();
  notice_shown_ = false;
}

void TerminalPlatform::Present(const TextScreen& screen, const CursorState& cursor, int border) {
  if (!active_) return;
  wanted_ = screen;
  cursor_ = cursor;
  border_ = border;
  ServiceEvents();
  Draw();
}

void TerminalPlatform::Draw() {
  const GridPlacement place = PlaceGrid(rows_, columns_, wanted_.bytes());
  if (!place.fits) {
    if (notice_shown_) return;
    char line1[96], line2[96];
    // 80 x 24 is the least that shows a screen (its rule row left out).
    std::snprintf(line1, sizeof line1, "VX TUTOR needs a window of at least %d x %d characters.", kColumns,
                  kRows - 1);
    std::snprintf(line2, sizeof line2, "This one is %d x %d. Enlarge it to go on, or press F10 to quit.",
                  columns_, rows_);
    Write(encoder_->EncodeText({line1, line2}, columns_));
    notice_shown_ = true;
    return;
  }
  notice_shown_ = false;
  Frame frame;
  frame.cells = wanted_.bytes();
  frame.cursor = cursor_;
  frame.border = border_;
  frame.rows = rows_;
  frame.columns = columns_;
  frame.place = place;
  Write(encoder_->Encode(frame));
}

// ---------------------------------------------------------------- input

// Resizes and continues after a stop (the picture drawn again), and a
// signal asking for the end; true when the picture was drawn again.
bool TerminalPlatform::ServiceEvents() {
  bool redraw = false;
  if (TakeContinued()) {
    Write(encoder_->Start());
    OnResize();
    redraw = true;
  }
  if (TakeResized()) {
    OnResize();
    redraw = true;
  }
  if (quit_request_ < 0 && quit_signal_taken_ == 0 && QuitSignal() != 0) quit_request_ = QuitSignal();
  if (redraw && active_) Draw();
  return redraw;
}

void TerminalPlatform::ReadAvailableInput() {
  while (!gone_) {
    struct pollfd in = {STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, 0) <= 0) break;
    // Readable with nothing to read (or an I/O error) is the end of the
    // terminal, not a key.
    char buffer[256];
    const ssize_t got = (in.revents & POLLNVAL) ? -1 : ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) break;
    if (got <= 0) {
      TerminalGone();
      break;
    }
    decoder_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
    last_input_ms_ = MonotonicMs();
  }
  if (!notice_shown_) return;
  // Keys typed while the notice shows would act on a screen nobody sees:
  // they are thrown away, except F10, which ends the program.
  while (!decoder_.empty())
    if (decoder_.Pop() == key::kF10 && quit_request_ < 0) quit_request_ = 0;
}

void TerminalPlatform::WaitForInput(int timeout_ms) {
  // The output is watched too: where it is another terminal than the input,
  // its hang-up would otherwise wait for the next key to be noticed.
  struct pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {STDOUT_FILENO, 0, 0}, {WakeFd(), POLLIN, 0}};
  const int ready = ::poll(fds, WakeFd() >= 0 ? 3 : 2, timeout_ms);
  if (ready > 0 && (fds[2].revents & POLLIN)) DrainWakeFd();
  if (ready > 0 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) TerminalGone();
  ServiceEvents();
}

// The terminal closed, or its input or output failed: nobody can answer any
// more. However it went (with a SIGHUP or without, as under a parent that
// ignores it), it ends as a hang-up does: the place saved, status 129.
void TerminalPlatform::TerminalGone() {
  if (gone_) return;
  gone_ = true;
  if (quit_request_ < 0 && quit_signal_taken_ == 0) quit_request_ = SIGHUP;
}

bool TerminalPlatform::QuitPending() {
  ServiceEvents();
  return quit_request_ >= 0;
}

int TerminalPlatform::TakeQuitRequest() {
  const int request = quit_request_ < 0 ? 0 : quit_request_;
  quit_request_ = -1;
  if (request > 0) quit_signal_taken_ = request;
  return request;
}

int TerminalPlatform::NextKey(int timeout_ms) {
  const int64_t deadline = MonotonicMs() + (timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    if (QuitPending()) return kQuitRequested;
    ReadAvailableInput();
    if (QuitPending()) return kQuitRequested;
    if (!decoder_.empty()) return decoder_.Pop();
    // Gone while the end is being handled (a notice or a prompt waits).
    if (gone_) EndBySignal(quit_signal_taken_ != 0 ? quit_signal_taken_ : SIGHUP);
    int64_t wait = -1;
    if (timeout_ms >= 0) {
      wait = deadline - MonotonicMs();
      if (wait <= 0) return -1;
    }
    if (decoder_.waiting()) {
      // An Esc (or a sequence begun) is decided once the Esc delay passes.
      const int64_t decide = last_input_ms_ + esc_delay_ms_ - MonotonicMs();
      if (decide <= 0) {
        decoder_.Pause();
        continue;
      }
      if (wait < 0 || decide < wait) wait = decide;
    }
    WaitForInput(static_cast<int>(wait < INT_MAX ? wait : INT_MAX));
  }
}

void TerminalPlatform::Sleep(int ms) {
  // Keys typed meanwhile are decoded and kept for NextKey.
  const int64_t deadline = MonotonicMs() + ms;
  for (;;) {
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0 || QuitPending() || gone_) return;
    WaitForInput(static_cast<int>(left));
    ReadAvailableInput();
  }
}

// ---------------------------------------------------------------- clocks, sound

int64_t TerminalPlatform::MonotonicMs() { return ClockMs(CLOCK_MONOTONIC); }

int64_t TerminalPlatform::TimeOfDayMs() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * int64_t{1000} + now.tv_nsec / 1000000;
}

void TerminalPlatform::Bell() { Write("\a"); }

// ---------------------------------------------------------------- children, the end

int TerminalPlatform::RunChild(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Keyboard signals are ignored from before the terminal is the child's
  // until it is raw again, so that a Ctrl+C typed around the hand-over
  // reaches nobody.
  BeginChildHandOver();
  Write(encoder_->End());
  RestoreUserModes();
  // The child reports a failed exec through this pipe (closed on a good exec).
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
  BlockQuitSignals(true);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ResetTerminalSignalHandlers();
    BlockQuitSignals(false);
    if (report[0] >= 0) ::close(report[0]);
    ::execv(program.c_str(), argv.data());
    const int error = errno;
    if (report[1] >= 0) {
      ssize_t ignored = ::write(report[1], &error, sizeof error);
      (void)ignored;
    }
    ::_exit(127);
  }
  // From here a hang-up or a termination is passed on to the child, which is
  // waited for before the tutor ends.
  if (pid > 0) SetChild(pid);
  BlockQuitSignals(false);
  if (report[1] >= 0) ::close(report[1]);
  int result = -1;
  if (pid > 0) {
    int exec_error = 0;
    ssize_t got = -1;
    if (report[0] >= 0) {
      do got = ::read(report[0], &exec_error, sizeof exec_error);
      while (got < 0 && errno == EINTR);
    }
    int status = 0;
    pid_t waited;
    do waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (got <= 0 && waited == pid && WIFEXITED(status)) result = WEXITSTATUS(status);
  }
  if (report[0] >= 0) ::close(report[0]);

  TakeOver();
  EndChildHandOver();
  TakeResized();
  TakeContinued();
  // The child drew over the terminal: everything is drawn again.
  OnResize();
  Draw();
  return result;
}

void TerminalPlatform::Exit(int status) {
  // A signal that asked for the end decides how it ends.
  if (quit_signal_taken_ != 0) EndBySignal(quit_signal_taken_);
  Leave();
  if (!exit_message_.empty()) {
    std::fputs(Cp437ToUtf8(exit_message_).c_str(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
  if (!exit_warning_.empty()) std::fprintf(stderr, "%s\n", exit_warning_.c_str());
  std::exit(status);
}

void TerminalPlatform::EndBySignal(int signal) {
  Leave();
  std::fflush(stdout);
  // A record that could not be written is told however the run ends.
  if (!exit_warning_.empty()) std::fprintf(stderr, "%s\n", exit_warning_.c_str());
  DieBySignal(signal);
}

}  // namespace vx
