#include "console/cp437.h"

#include <unordered_map>

namespace vx {

// Sixteen to a line, as on the code page chart.
const char* const kCp437Utf8[256] = {
  " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
  "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
  " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
  "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
  "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
  "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
  "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
  "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
  "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
  "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
  "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
  "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
  "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
  "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
  "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
  "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};

char32_t DecodeUtf8(std::string_view text, size_t* pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t i = *pos;
  if (i >= text.size()) return static_cast<char32_t>(-1);
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) { *pos = i + 1; return b0; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else { *pos = i + 1; return static_cast<char32_t>(-1); }
  if (i + extra >= text.size()) {
    *pos = text.size();
    return static_cast<char32_t>(-1);
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) { *pos = i + k; return static_cast<char32_t>(-1); }
    cp = (cp << 6) | (b & 0x3F);
  }
  *pos = i + extra + 1;
  return cp;
}

int Cp437FromCodePoint(char32_t code_point) {
  static const std::unordered_map<char32_t, int> table = [] {
    std::unordered_map<char32_t, int> map;
    for (int b = 255; b >= 1; --b) {
      std::string_view glyph = kCp437Utf8[b];
      size_t pos = 0;
      map[DecodeUtf8(glyph, &pos)] = b;
    }
    map[U' '] = ' ';      // 0 and 255 also show as blanks; a typed blank is 32
    map[U'\u00A0'] = 255;  // no-break space
    map[U'\u03B2'] = 0xE1; // beta is drawn like sharp s
    map[U'\u2211'] = 0xE4; // n-ary sum looks like sigma
    map[U'\u03A9'] = 0xEA;
    map[U'\u2126'] = 0xEA; // ohm sign
    map[U'\u00B5'] = 0xE6;
    map[U'\u03BC'] = 0xE6; // mu
    return map;
  }();
  const auto it = table.find(code_point);
  return it == table.end() ? -1 : it->second;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) out += kCp437Utf8[b];
  return out;
}

bool Utf8ToCp437(std::string_view utf8, std::string* bytes, size_t* bad_index) {
  bytes->clear();
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    const char32_t cp = DecodeUtf8(utf8, &pos);
    const int b = cp == static_cast<char32_t>(-1) ? -1 : Cp437FromCodePoint(cp);
    if (b < 0) {
      if (bad_index) *bad_index = start;
      return false;
    }
    bytes->push_back(static_cast<char>(b));
  }
  return true;
}

}  // namespace vx
