#pragma once
// The tutor in a web page: the grid and the cursor go to the page's own
// drawing (site/grid.js), keys come from its key handler (site/keys.js), and
// every wait gives the browser its turn through Asyncify, so an idle page
// runs no code of ours. VX TEST, linked into the same module, is the one
// child program: it runs in place on this platform with a console of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/text_screen.h"

namespace vx {

// The test program's name as the tutor starts it.
constexpr const char kInPageTestProgram[] = "VXTEST.EXE";

class WebPlatform : public Platform {
 public:
  void Present(const TextScreen& screen, const CursorState& cursor, int border) override;
  bool Monochrome() override { return false; }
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
  // What was last shown, to give the screen back after the child.
  TextScreen shown_;
  CursorState cursor_;
  int border_ = 16;
  std::string exit_message_;
  std::string exit_warning_;
};

// Text for the page's notice lines under the grid (what the terminal edition
// prints before or after its screen), in UTF-8.
void ShowPageNotice(const std::string& utf8);

}  // namespace vx
