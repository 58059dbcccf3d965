#pragma once
// The escape sequences of the terminal in use, read once from its terminfo
// entry, and the parameterised ones filled in. Kept apart from curses.h and
// term.h, whose capability macros (lines, columns ...) clash with plain names.
#include <string>

namespace vx {

struct TerminalCaps {
  std::string cup;    // cursor_address, a parameterised format
  std::string clear;  // clear_screen: blank screen, cursor at the top left
  std::string civis, cnorm;
  std::string sgr0, bold, blink, underline, reverse;
  std::string setaf, setab;  // parameterised
  std::string smcup, rmcup;  // the alternate screen
  std::string smkx, rmkx;    // keypad transmit: the keys send what terminfo names
  std::string rmam, smam;    // auto-margins off and on: the last cell never scrolls
  bool bce = false;  // back_color_erase: a clear paints the background set
  // Its colour sequences are ECMA-48 SGR (ESC [ ... m), so several can go in
  // one sequence and the 24-bit form is understood where announced.
  bool ansi_sgr = false;
  int color_count = 0;  // max_colors
};

enum class TerminfoCheck { kUsable, kNoEntry, kNoCursorAddressing };
// Whether the terminfo entry of `term` can drive a full screen; leaves no
// entry set up.
TerminfoCheck CheckTerminfo(const char* term, int fd);

// Sets up the terminfo entry of a named terminal without a terminal (for
// tests and the benchmark); false when there is none. Release it after.
bool SetUpNamedTerminfo(const char* term);
void ReleaseTerminfo();

// The entry set up by setupterm (or newterm) for the current terminal.
TerminalCaps LoadTerminalCaps();

// A capability without its padding marks ("$<5>", "$<2*/>"): the delays
// that tputs would make. Every terminal the tutor meets is fast enough
// without them, and a mark sent as text would show on the screen; text that
// only looks like a mark stays, as tputs leaves it.
std::string StripPadding(const std::string& capability);

// A parameterised capability filled in, without padding; empty when the
// format is.
std::string Param(const std::string& format, int a);
std::string Param(const std::string& format, int a, int b);

// True when the current terminfo entry has this boolean capability (also
// extended ones such as RGB or Tc).
bool TerminfoFlag(const char* name);
// A string capability of the current entry without padding; empty when it
// has none.
std::string TerminfoString(const char* name);

}  // namespace vx
