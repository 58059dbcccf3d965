#pragma once
// The tutor on a real terminal, through ncursesw. The only code that knows
// about curses, termios, signals and child processes.
//
// Invariant: between the constructor and Exit (or the destructor) the
// terminal is in curses mode, except while RunChild waits for a child; every
// way out, including a fatal signal, gives the terminal back as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/platform.h"
#include "console/terminal_style.h"
#include "console/text_screen.h"

namespace vx {

class TerminalPlatform : public Platform {
 public:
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
  [[noreturn]] void Exit(int status) override;

 private:
  void ReadAvailableInput();
  void WaitForInput(int timeout_ms);
  void OnResize();
  void Draw();
  void DrawSurround();
  void DrawCell(int row, int column, uint8_t character, uint8_t attribute);
  void DrawSizeNotice();
  void PlaceCursor();
  short PairOf(int foreground, int background) const;
  void InitPairs();
  void Leave();

  TerminalColors colors_ = TerminalColors::kEight;
  bool utf8_ = true;
  bool active_ = false;
  KeyDecoder decoder_;

  // What the program last asked to show, and what the terminal shows now.
  TextScreen wanted_;
  CursorState cursor_;
  int border_ = 16;
  uint8_t shown_[kScreenBytes] = {};
  bool shown_valid_ = false;
  int shown_border_ = -1;
  int cursor_visibility_ = -1;

  // Where the grid sits; too_small_ while the terminal cannot hold it.
  int top_ = 0;
  int left_ = 0;
  bool too_small_ = false;

  std::string exit_message_;
  std::string exit_warning_;
};

}  // namespace vx
