#include "console/terminal_style.h"

#include "console/cp437.h"

namespace vx {
namespace {

// PC order black blue green cyan red magenta brown grey; curses order black
// red green yellow blue magenta cyan white.
constexpr int kPcToTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC's colours, 6 brown rather than dark yellow.
constexpr uint32_t kPcRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// Nearest to each in the 256-colour palette's cube (16..231) and grey ramp
// (232..255); 0..15 are left out, they are the terminal's own palette.
constexpr int kPc256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

int ColorOf(int pc_color, TerminalColors colors) {
  switch (colors) {
    case TerminalColors::kDirect: return static_cast<int>(kPcRgb[pc_color & 15]);
    case TerminalColors::kPalette256: return kPc256[pc_color & 15];
    case TerminalColors::kSixteen: return kPcToTerminal[pc_color & 7] + (pc_color & 8);
    default: return kPcToTerminal[pc_color & 7];
  }
}

// ASCII stand-ins for bytes 128..255 when only ASCII can be shown: letters
// without their accents, line drawing as + - |, shades and blocks as #.
constexpr char kAsciiHigh[129] =
    "CueaaaaceeeiiiAA"  // 128
    "EaAooouuyOUcLYPf"  // 144
    "aiounNao?--24!<>"  // 160
    "###||||++||+++++"  // 176
    "++++-++++++++-++"  // 192
    "+++++++++++#####"  // 208
    "aBGpSsmtFTOd8fen"  // 224
    "=+><||/=o.. n2# ";  // 240
// And for the pictures of 0..31 and 127.
constexpr char kAsciiLow[33] = " @@*****o0o0mf!!><|!PS_|^v><L-^v";
static_assert(sizeof kAsciiHigh == 129 && sizeof kAsciiLow == 33);

}  // namespace

int TerminalColorOfPc(int pc_color) { return kPcToTerminal[pc_color & 7]; }

uint32_t RgbOfPc(int pc_color) { return kPcRgb[pc_color & 15]; }
int Palette256OfPc(int pc_color) { return kPc256[pc_color & 15]; }

TerminalColors ChooseColors(const ColorFacts& facts) {
  if (facts.no_color || facts.colors < 8) return TerminalColors::kMonochrome;
  const TerminalColors own = facts.colors >= 16 ? TerminalColors::kSixteen : TerminalColors::kEight;
  if (facts.terminal_palette) return own;
  // A terminal that announces direct colour has it, whatever its terminfo
  // entry counts (TERM=xterm with COLORTERM=truecolor is common).
  if (facts.direct) return TerminalColors::kDirect;
  return facts.colors >= 256 ? TerminalColors::kPalette256 : own;
}

CellStyle StyleOfAttribute(uint8_t attribute, TerminalColors colors) {
  CellStyle style;
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  style.blink = (attribute & 0x80) != 0;
  if (colors == TerminalColors::kMonochrome) {
    style.foreground = style.background = -1;
    style.bold = (fg & 8) != 0;
    if (bg == 7 && (fg & 7) == 0) {
      style.reverse = true;
    } else if (bg == 0 && (fg & 7) == 0) {
      // 00 and 08 show nothing on the monochrome adapter.
      style.invisible = true;
      style.bold = false;
    } else if ((fg & 7) == 1) {
      style.underline = true;
    }
    return style;
  }
  style.background = ColorOf(bg, colors);
  if (colors == TerminalColors::kEight) {
    style.foreground = ColorOf(fg & 7, colors);
    style.bold = (fg & 8) != 0;
  } else {
    style.foreground = ColorOf(fg, colors);
  }
  return style;
}

int TerminalColorOfBorder(int border, TerminalColors colors) {
  if (colors == TerminalColors::kMonochrome) return -1;
  return ColorOf(border & 7, colors);
}

const char* GlyphOf(uint8_t character, bool utf8) {
  if (utf8) return kCp437Utf8[character];
  static char ascii[256][2];
  static const bool filled = [] {
    for (int c = 0; c < 256; ++c) {
      char shown = '?';
      if (c < 32) shown = kAsciiLow[c];
      else if (c < 127) shown = static_cast<char>(c);
      else if (c == 127) shown = '^';
      else shown = kAsciiHigh[c - 128];
      ascii[c][0] = shown;
      ascii[c][1] = 0;
    }
    return true;
  }();
  (void)filled;
  return ascii[character];
}

}  // namespace vx
