#include "tools/vxlesson/opening_screens.h"

namespace vx::vxlesson {

const char* OpeningByteProblem(uint8_t b) {
  switch (b) {
    case '\n': return "is the line end";
    case '\r': return "is a carriage return, dropped on reading";
    case 26: return "ends the lesson file";
    default: return nullptr;
  }
}

void ParseOpeningScreen(const SourceText& text, int screen, Course* course, Diagnostics& diags) {
  std::vector<std::string>& lines = course->opening[screen];
  lines.clear();
  for (const SourceLine& line : text.lines) {
    if (line.number > kOpeningLines) {
      diags.Error(text.name, line.number, 1, "an opening screen has at most 21 lines");
      break;
    }
    std::string bytes;
    ParsePlainText(line.text, TextPlace{&text.name, line.number, 1}, OpeningByteProblem,
                   "an opening screen", &bytes, diags);
    if (static_cast<int>(bytes.size()) > kMaxRowCells)
      diags.Error(text.name, line.number, kMaxRowCells + 1, "line longer than 79 characters");
    lines.push_back(bytes);
  }
  lines.resize(kOpeningLines);
}

}  // namespace vx::vxlesson
