#include "console/terminal_platform.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/cp437.h"
#include "console/terminal_signals.h"

namespace vx {
namespace {

// Esc alone is Esc after this long without a following byte.
constexpr int kEscDelayMs = 25;

wchar_t WideGlyph(uint8_t character, bool utf8) {
  const std::string_view glyph = GlyphOf(character, utf8);
  size_t pos = 0;
  const char32_t cp = DecodeUtf8(glyph, &pos);
  return cp == static_cast<char32_t>(-1) ? L'?' : static_cast<wchar_t>(cp);
}

bool NoColorRequested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != 0;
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

}  // namespace

TerminalPlatform::TerminalPlatform() {
  std::setlocale(LC_ALL, "");  // without it curses draws no line drawing at all
  utf8_ = LocaleIsUtf8();
  SaveUserTerminalModes();
  set_escdelay(kEscDelayMs);
  initscr();
  active_ = true;
  raw();  // Ctrl+C and Ctrl+Z are keys like any other
  noecho();
  nonl();  // Enter is 13, Ctrl+J 10
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // every wait is our poll(), never a blocking read
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  typeahead(-1);  // draw every frame whole, even with keys waiting
  for (int i = 0; i < kExtraKeySequenceCount; ++i) {
    const std::string sequence(kExtraKeySequences[i].sequence);
    if (key_defined(sequence.c_str()) <= 0) define_key(sequence.c_str(), kExtraKeySequences[i].curses_key);
  }
  if (NoColorRequested() || !has_colors()) {
    colors_ = TerminalColors::kMonochrome;
  } else {
    start_color();
    if (COLORS >= 16 && COLOR_PAIRS > 128) colors_ = TerminalColors::kSixteen;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64) colors_ = TerminalColors::kEight;
    else colors_ = TerminalColors::kMonochrome;
    InitPairs();
  }
  InstallTerminalSignalHandlers();
  OnResize();
}

TerminalPlatform::~TerminalPlatform() { Leave(); }

void TerminalPlatform::Leave() {
  if (!active_) return;
  active_ = false;
  curs_set(1);
  endwin();
  ResetTerminalSignalHandlers();
}

// ---------------------------------------------------------------- colours

void TerminalPlatform::InitPairs() {
  if (colors_ == TerminalColors::kSixteen) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) init_pair(PairOf(fg, bg), static_cast<short>(fg), static_cast<short>(bg));
  } else if (colors_ == TerminalColors::kEight) {
    // 64 combinations and pair 0 fixed: make pair 0 grey on black, the
    // commonest, and number the others around it.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg) {
        const short pair = PairOf(fg, bg);
        if (pair != 0) init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
      }
  }
}

short TerminalPlatform::PairOf(int foreground, int background) const {
  if (colors_ == TerminalColors::kSixteen) return static_cast<short>(1 + background * 16 + foreground);
  if (colors_ == TerminalColors::kEight) return static_cast<short>(background * 8 + (7 - (foreground & 7)));
  return 0;
}

// ---------------------------------------------------------------- output

void TerminalPlatform::OnResize() {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  too_small_ = rows < kRows || columns < kColumns;
  top_ = too_small_ ? 0 : (rows - kRows) / 2;
  left_ = too_small_ ? 0 : (columns - kColumns) / 2;
  shown_valid_ = false;
  shown_border_ = -1;
  clearok(curscr, TRUE);
}

void TerminalPlatform::Present(const TextScreen& screen, const CursorState& cursor, int border) {
  if (!active_) return;
  wanted_ = screen;
  cursor_ = cursor;
  border_ = border;
  Draw();
}

void TerminalPlatform::Draw() {
  if (too_small_) {
    DrawSizeNotice();
    refresh();
    return;
  }
  if (shown_border_ != border_ || !shown_valid_) DrawSurround();
  const uint8_t* wanted = wanted_.bytes();
  for (int i = 0; i < kScreenBytes; i += 2) {
    if (shown_valid_ && wanted[i] == shown_[i] && wanted[i + 1] == shown_[i + 1]) continue;
    DrawCell(i / 160, (i % 160) / 2, wanted[i], wanted[i + 1]);
  }
  std::memcpy(shown_, wanted, kScreenBytes);
  shown_valid_ = true;
  PlaceCursor();
  refresh();
}

void TerminalPlatform::DrawSurround() {
  // Around the grid, like the overscan border of a colour display.
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  const int color = TerminalColorOfBorder(border_, colors_);
  cchar_t blank;
  const wchar_t text[2] = {L' ', 0};
  setcchar(&blank, text, A_NORMAL, color < 0 ? 0 : PairOf(7, color), nullptr);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const bool inside = row >= top_ && row < top_ + kRows && column >= left_ && column < left_ + kColumns;
      if (!inside) mvadd_wch(row, column, &blank);  // ERR in the last cell is harmless
    }
  shown_border_ = border_;
}

void TerminalPlatform::DrawCell(int row, int column, uint8_t character, uint8_t attribute) {
  const CellStyle style = StyleOfAttribute(attribute, colors_);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.underline) attrs |= A_UNDERLINE;
  if (style.reverse) attrs |= A_REVERSE;
  const short pair = style.foreground < 0 ? 0 : PairOf(style.foreground, style.background);
  const wchar_t text[2] = {style.invisible ? L' ' : WideGlyph(character, utf8_), 0};
  cchar_t cell;
  setcchar(&cell, text, attrs, pair, nullptr);
  mvadd_wch(top_ + row, left_ + column, &cell);  // the bottom-right cell returns ERR but is drawn
}

void TerminalPlatform::DrawSizeNotice() {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  char line1[96], line2[96];
  std::snprintf(line1, sizeof line1, "VX TUTOR needs a window of at least %d x %d characters.", kColumns, kRows);
  std::snprintf(line2, sizeof line2, "This one is %d x %d. Enlarge it to go on.", columns, rows);
  erase();
  attrset(A_NORMAL);
  mvaddnstr(0, 0, line1, columns);
  if (rows > 1) mvaddnstr(1, 0, line2, columns);
  curs_set(0);
  cursor_visibility_ = 0;
  shown_valid_ = false;
}

void TerminalPlatform::PlaceCursor() {
  const int visibility = cursor_.visible ? 1 : 0;
  if (visibility != cursor_visibility_) {
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }
  const int row = cursor_.row < 0 || cursor_.row >= kRows ? 0 : cursor_.row;
  const int column = cursor_.column < 0 || cursor_.column >= kColumns ? 0 : cursor_.column;
  move(top_ + row, left_ + column);
}

// ---------------------------------------------------------------- input

void TerminalPlatform::ReadAvailableInput() {
  wint_t wc = 0;
  for (;;) {
    const int got = get_wch(&wc);
    if (got == ERR) break;
    if (got == KEY_CODE_YES) {
      if (wc == KEY_RESIZE) {
        OnResize();
        Draw();
      } else {
        decoder_.Feed({true, static_cast<int>(wc)});
      }
    } else {
      decoder_.Feed({false, static_cast<int>(wc)});
    }
  }
  decoder_.Pause();
}

void TerminalPlatform::WaitForInput(int timeout_ms) {
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
  const int ready = ::poll(fds, WakeFd() >= 0 ? 2 : 1, timeout_ms);
  if (ready > 0 && (fds[1].revents & POLLIN)) DrainWakeFd();
  if (ready <= 0) return;
  bool gone = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN);
  if (fds[0].revents & POLLIN) {
    // Readable with nothing to read is the end of the input, not a key.
    int pending = 0;
    gone = ::ioctl(STDIN_FILENO, FIONREAD, &pending) != 0 || pending == 0;
  }
  if (gone) {
    // The terminal is gone: nobody can answer any more. Files are flushed
    // and closed by the normal end of the program.
    Leave();
    std::exit(1);
  }
}

int TerminalPlatform::NextKey(int timeout_ms) {
  const int64_t deadline = MonotonicMs() + (timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    ReadAvailableInput();
    if (!decoder_.empty()) return decoder_.Pop();
    int wait = -1;
    if (timeout_ms >= 0) {
      const int64_t left = deadline - MonotonicMs();
      if (left <= 0) return -1;
      wait = static_cast<int>(left);
    }
    WaitForInput(wait);
  }
}

void TerminalPlatform::Sleep(int ms) {
  // Keys typed meanwhile are decoded and kept for NextKey.
  const int64_t deadline = MonotonicMs() + ms;
  for (;;) {
    const int64_t left = deadline - MonotonicMs();
    if (left <= 0) return;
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

void TerminalPlatform::Bell() { beep(); }

// ---------------------------------------------------------------- children, the end

int TerminalPlatform::RunChild(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  def_prog_mode();
  endwin();
  std::fflush(stdout);
  // The child reports a failed exec through this pipe (closed on a good exec).
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
  IgnoreInteractiveSignals(true);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ResetTerminalSignalHandlers();
    if (report[0] >= 0) ::close(report[0]);
    ::execv(program.c_str(), argv.data());
    const int error = errno;
    if (report[1] >= 0) {
      ssize_t ignored = ::write(report[1], &error, sizeof error);
      (void)ignored;
    }
    ::_exit(127);
  }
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
  IgnoreInteractiveSignals(false);

  reset_prog_mode();
  // The child drew over the terminal: everything is drawn again.
  OnResize();
  Draw();
  return result;
}

void TerminalPlatform::Exit(int status) {
  Leave();
  if (!exit_message_.empty()) {
    std::fputs(Cp437ToUtf8(exit_message_).c_str(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
  if (!exit_warning_.empty()) std::fprintf(stderr, "%s\n", exit_warning_.c_str());
  std::exit(status);
}

}  // namespace vx
