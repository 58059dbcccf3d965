#pragma once
// The tutor on a real terminal. Its terminfo entry is read once at the
// start; keys are decoded from the input bytes by KeyDecoder, frames are
// made by FrameEncoder and written to the terminal in one write(2) each.
//
// Invariant: between the constructor and Exit (or the destructor) the
// terminal is raw and shows the grid, except while RunChild waits for a
// child or a stop holds the program; every way out, including a fatal
// signal, gives the terminal back as it was.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/frame_encoder.h"
#include "console/key_decoder.h"
#include "console/platform.h"
#include "console/terminal_style.h"
#include "console/text_screen.h"

namespace vx {

// The environment variable that keeps the terminal's own 16-colour palette
// instead of the PC's colours ("VXTUTOR_PALETTE=terminal").
constexpr const char* kPaletteVariable = "VXTUTOR_PALETTE";

class TerminalPlatform : public Platform {
 public:
  // Refuses output that is no terminal, and a terminal that cannot show the
  // screen (TERM unset, no terminfo entry, no cursor addressing): a message
  // on standard error and exit status 1, the terminal untouched.
  TerminalPlatform();
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  void Present(const TextScreen& screen, const CursorState& cursor, int border) override;
  bool Monochrome() override { return colors_ == TerminalColors::kMonochrome; }
  int NextKey(int timeout_ms) override;
  void Sleep(int ms) override;
  int64_t MonotonicMs() override;
  int64_t TimeOfDayMs() override;
  void Bell() override;
  int RunChild(const std::string& program, const std::vector<std::string>& args) override;
  void SetExitMessage(const std::string& text) override { exit_message_ = text; }
  void SetExitWarning(const std::string& text) override { exit_warning_ = text; }
  bool QuitPending() override;
  int TakeQuitRequest() override;
  [[noreturn]] void Exit(int status) override;
  [[noreturn]] void EndBySignal(int signal) override;

 private:
  void ReadAvailableInput();
  void WaitForInput(int timeout_ms);
  void TerminalGone();
  bool ServiceEvents();
  void TakeOver();
  void OnResize();
  void Draw();
  void Write(const std::string& bytes);
  void Leave();

  TerminalColors colors_ = TerminalColors::kEight;
  bool utf8_ = true;
  bool active_ = false;
  KeyDecoder decoder_;
  int esc_delay_ms_ = 25;
  int64_t last_input_ms_ = 0;  // when the last input bytes came
  bool gone_ = false;          // the terminal closed or failed
  std::unique_ptr<FrameEncoder> encoder_;

  // What the program last asked to show.
  TextScreen wanted_;
  CursorState cursor_;
  int border_ = 16;

  int rows_ = kRows;
  int columns_ = kColumns;
  bool notice_shown_ = false;  // the size notice is on the terminal

  // A request to end: -1 none, 0 F10 on the size notice, else a signal.
  int quit_request_ = -1;
  int quit_signal_taken_ = 0;  // the signal being handled now

  std::string exit_message_;
  std::string exit_warning_;
};

}  // namespace vx
