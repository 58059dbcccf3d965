/*
 * Splits the source's bytes into at most 21 lines, and joins lines back into that layout, leaving
 * out any past the 21st.
 */
#include "formats/opening_screen.h"

namespace vx {

OpeningScreen DecodeOpeningScreen(ByteSource& in) {
  OpeningScreen screen;
  OpeningLine line;
  bool any = false;  // bytes read since the last line end
  while (static_cast<int>(screen.lines.size()) < kOpeningLines) {
    const int c = in.Get();
    if (c < 0) {
      line.ended = false;
      // Data that stops right after a line end adds nothing here, so an empty remainder is not
      // reported as a line cut short.
      if (any) screen.lines.push_back(line);
      return screen;
    }
    if (c == '\n') {
      screen.lines.push_back(line);
      line = OpeningLine{};
      any = false;
      continue;
    }
    any = true;
    if (line.text.size() < kOpeningLineKept) line.text.push_back(static_cast<char>(c));
    ++line.length;
  }
  screen.complete = true;
  return screen;
}

std::string EncodeOpeningScreen(const std::vector<std::string>& lines) {
  std::string out;
  for (int i = 0; i < kOpeningLines; ++i) {
    if (static_cast<size_t>(i) < lines.size()) out += lines[i];
    out += "\r\n";
  }
  return out;
}

}  // namespace vx
