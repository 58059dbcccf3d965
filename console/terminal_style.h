#pragma once
// How a cell's attribute byte and character look on a terminal: PC colours in
// the terminal's colour numbers, or a monochrome adapter's renderings. Pure,
// so the mapping is testable without a terminal.
#include <cstdint>

namespace vx {

enum class TerminalColors {
  kMonochrome,  // no colours, or NO_COLOR set: imitate the monochrome adapter
  kEight,       // bright foregrounds as bold
  kSixteen,     // bright foregrounds as colours 8..15
};

struct CellStyle {
  int foreground = 7;  // terminal colour numbers (curses order); -1 in monochrome
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
  bool invisible = false;  // drawn as a blank
};

// The terminal colour (curses order: 1 red, 4 blue) of PC colour 0..7.
int TerminalColorOfPc(int pc_color);

CellStyle StyleOfAttribute(uint8_t attribute, TerminalColors colors);

// The terminal background colour of a border value (attribute / 16 + 16).
int TerminalColorOfBorder(int border, TerminalColors colors);

// The text of a code page 437 byte: its PC glyph in UTF-8, or a plain ASCII
// stand-in when the terminal's character set is not UTF-8.
const char* GlyphOf(uint8_t character, bool utf8);

}  // namespace vx
