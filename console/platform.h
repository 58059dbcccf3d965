#pragma once
// The one door between the tutor's logic and the machine it runs on: the
// terminal (or a headless stand-in), the clocks and child processes. Files are
// reached through data/data_file.h.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vx {

class TextScreen;

struct CursorState {
  bool visible = false;
  int row = 0;
  int column = 0;
  int start_line = 32;  // 32: hidden; 12/13 on monochrome, 6/7 on colour
  int end_line = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the grid, the cursor and the border value (attribute / 16 + 16).
  // Called before every wait for a key or for time to pass.
  virtual void Present(const TextScreen& screen, const CursorState& cursor, int border) = 0;

  // True when the display imitates a monochrome adapter.
  virtual bool Monochrome() = 0;

  // The next KeyCode (0..255), oldest first. Waits at most timeout_ms
  // (negative: without limit) and returns -1 when none arrived in time, or
  // kQuitRequested when the program is asked to end (see QuitPending).
  virtual int NextKey(int timeout_ms) = 0;
  static constexpr int kQuitRequested = -2;

  // Lets time pass without reading keys; keys typed meanwhile stay queued.
  // Returns early when the program is asked to end.
  virtual void Sleep(int ms) = 0;

  // A request to end the program from outside the screens: a terminating
  // signal (SIGHUP, SIGTERM, SIGINT), or F10 while the terminal is too small
  // to show the screen. TakeQuitRequest gives it (the signal, or 0 for F10)
  // and clears it.
  virtual bool QuitPending() { return false; }
  virtual int TakeQuitRequest() { return 0; }

  // Monotonic milliseconds (the tick counter is derived from it).
  virtual int64_t MonotonicMs() = 0;
  // Milliseconds since midnight of the local time of day.
  virtual int64_t TimeOfDayMs() = 0;

  virtual void Bell() = 0;

  // Runs `program` with `args` (args[0] is the program's own name) in the
  // tutor's environment and waits for it. Returns its exit status, or -1 when
  // it could not be started or did not end normally.
  virtual int RunChild(const std::string& program, const std::vector<std::string>& args) = 0;

  // A line to print on the user's own terminal once the program has ended,
  // so that a message on the tutor's last screen stays readable.
  virtual void SetExitMessage(const std::string& text) { (void)text; }
  // A warning for standard error once the program has ended.
  virtual void SetExitWarning(const std::string& text) { (void)text; }

  // Ends the program with this exit status. Does not return.
  [[noreturn]] virtual void Exit(int status) = 0;
  // Ends it as `signal` would (seen by the shell as status 128 + signal).
  [[noreturn]] virtual void EndBySignal(int signal) {
    Exit(128 + signal);
    std::abort();  // Exit does not return
  }
};

}  // namespace vx
