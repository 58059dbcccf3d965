#pragma once
// A platform without a terminal, for tests: scripted keys, a virtual clock
// that jumps instead of waiting, and records of what the program asked of the
// display. A test can run the whole tutor on it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/text_screen.h"

namespace vx {

// Thrown by Exit(): the test catches it where the real program would end.
struct HeadlessExit {
  int status;
};

// Thrown when the program waits for a key that the script does not hold.
struct ScriptEnded {};

class HeadlessPlatform : public Platform {
 public:
  struct ChildCall {
    std::string program;
    std::vector<std::string> args;
  };

  // Keys available at once, or arriving when the virtual clock reaches `at_ms`.
  void PushKey(int key) { PushKeyAt(now_ms_, key); }
  void PushKeys(std::initializer_list<int> keys) { for (int k : keys) PushKey(k); }
  void PushText(const std::string& text) { for (unsigned char c : text) PushKey(c); }
  void PushKeyAt(int64_t at_ms, int key);
  size_t keys_left() const { return keys_.size(); }

  // Virtual clock: both clocks advance together; the time of day starts at
  // `time_of_day_start_ms` (default 10:00:00.000).
  int64_t now_ms() const { return now_ms_; }
  void Advance(int64_t ms) { now_ms_ += ms; }
  void set_time_of_day_start(int64_t ms) { time_of_day_start_ms_ = ms; }

  void set_monochrome(bool mono) { monochrome_ = mono; }
  // As if a terminating signal came (0: F10 on the size notice): the next
  // wait reports it.
  void RequestQuit(int signal) { quit_request_ = signal; }
  // What RunChild does: records the call and returns this function's result.
  void set_child_runner(std::function<int(const ChildCall&)> runner) { child_runner_ = std::move(runner); }

  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int last_border() const { return last_border_; }
  const CursorState& last_cursor() const { return last_cursor_; }
  const std::vector<ChildCall>& child_calls() const { return child_calls_; }
  const std::string& exit_message() const { return exit_message_; }
  const std::string& exit_warning() const { return exit_warning_; }
  // Called with the grid at every Present, to look at screens the program
  // shows only while it waits.
  void set_present_hook(std::function<void(const TextScreen&)> hook) { present_hook_ = std::move(hook); }

  // Platform
  void Present(const TextScreen& screen, const CursorState& cursor, int border) override;
  bool Monochrome() override { return monochrome_; }
  int NextKey(int timeout_ms) override;
  void Sleep(int ms) override {
    if (quit_request_ < 0) now_ms_ += ms;  // a request ends the sleep at once
  }
  int64_t MonotonicMs() override { return now_ms_; }
  int64_t TimeOfDayMs() override { return (time_of_day_start_ms_ + now_ms_) % 86400000; }
  void Bell() override { ++beeps_; }
  int RunChild(const std::string& program, const std::vector<std::string>& args) override;
  void SetExitMessage(const std::string& text) override { exit_message_ = text; }
  void SetExitWarning(const std::string& text) override { exit_warning_ = text; }
  bool QuitPending() override { return quit_request_ >= 0; }
  int TakeQuitRequest() override {
    const int request = quit_request_ < 0 ? 0 : quit_request_;
    quit_request_ = -1;
    return request;
  }
  [[noreturn]] void Exit(int status) override { throw HeadlessExit{status}; }

 private:
  struct TimedKey {
    int64_t at_ms;
    int key;
  };
  std::deque<TimedKey> keys_;
  int64_t now_ms_ = 0;
  int64_t time_of_day_start_ms_ = 10LL * 3600 * 1000;
  bool monochrome_ = false;
  int quit_request_ = -1;
  int beeps_ = 0;
  int presents_ = 0;
  int last_border_ = 16;
  CursorState last_cursor_;
  std::function<int(const ChildCall&)> child_runner_;
  std::vector<ChildCall> child_calls_;
  std::string exit_message_;
  std::string exit_warning_;
  std::function<void(const TextScreen&)> present_hook_;
};

}  // namespace vx
