#include "console/terminal_style.h"

#include "console/cp437.h"

namespace vx {
namespace {

// PC order black blue green cyan red magenta brown grey; curses order black
// red green yellow blue magenta cyan white.
constexpr int kPcToTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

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
  style.background = TerminalColorOfPc(bg);
  style.foreground = TerminalColorOfPc(fg);
  if (fg & 8) {
    if (colors == TerminalColors::kSixteen)
      style.foreground += 8;
    else
      style.bold = true;
  }
  return style;
}

int TerminalColorOfBorder(int border, TerminalColors colors) {
  if (colors == TerminalColors::kMonochrome) return -1;
  return TerminalColorOfPc(border & 7);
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
