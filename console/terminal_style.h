#pragma once
// How a cell's attribute byte and character look on a terminal: PC colours in
// the terminal's colour numbers, or a monochrome adapter's renderings. Pure,
// so the mapping is testable without a terminal.
#include <cstdint>

namespace vx {

enum class TerminalColors {
  kMonochrome,  // no colours, or NO_COLOR set: imitate the monochrome adapter
  kEight,       // bright foregrounds as bold
  kSixteen,     // bright foregrounds as colours 8..15 (the terminal's own palette)
  kPalette256,  // the nearest of the 256-colour palette to each PC colour
  kDirect,      // 24-bit colour: the PC colours exactly
};

// What the terminal says about its colours, for ChooseColors.
struct ColorFacts {
  int colors = 0;               // terminfo max_colors (0 or less: none)
  bool direct = false;          // COLORTERM=truecolor/24bit, or terminfo RGB or Tc
  bool no_color = false;        // NO_COLOR is set and not empty
  bool terminal_palette = false;  // the learner keeps the terminal's own palette
};
TerminalColors ChooseColors(const ColorFacts& facts);

// The PC's 16 text colours as 0xRRGGBB.
uint32_t RgbOfPc(int pc_color);
// The index in the 256-colour palette nearest to PC colour 0..15.
int Palette256OfPc(int pc_color);

struct CellStyle {
  // Terminal colour numbers: curses order with 8 or 16 colours, a palette
  // index with 256, 0xRRGGBB with direct colour; -1 in monochrome.
  int foreground = 7;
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
